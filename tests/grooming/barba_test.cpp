// The beard steps: the cream that turns 80 % of the beard into blobs and covers the rest at
// once, and the razor that shaves 90 % of the pieces with its blade open.
#include <gtest/gtest.h>

#include "grooming/manipular_cuchilla.h"
#include "grooming/mover_crema_de_afeitar.h"
#include "grooming/poner_crema_barba.h"
#include "grooming/usar_cuchilla.h"
#include "grooming_test_support.h"
#include "platform/animation.h"
#include "state/capas.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;
using aseo_test::PasoHerramienta;
using aseo_test::Pieza;
using aseo_test::PlantillaSimple;

// Only names that begin with the prefix count, because `rfind` with position 0 can match nowhere
// else. The `destroyed()` check keeps out objects that are already gone but may still be listed,
// so the result is a count of live pieces.
int Contar(const std::string& prefijo) {
  int n = 0;
  for (eng::GameObject* g : eng::AllObjects(false))
    if (g->name.rfind(prefijo, 0) == 0 && !g->destroyed()) ++n;
  return n;
}

// Keeps the first argument of each recorded event in the order heard, so a test can compare the
// whole sequence of reports at once.
std::vector<int> Valores(const Oyente<int>& o) {
  std::vector<int> v;
  for (auto& t : o.oidos) v.push_back(std::get<0>(t));
  return v;
}

// Builds the cream step around a beard of any size. The three listeners are members, so they are
// already listening when `Empezar` activates the step, and they also hear what is raised during
// its first frame.
class CremaTest : public ::testing::Test {
 protected:
  // The step stays inactive until its references are wired and `Listo` has finished building it.
  // Activating it earlier would start the components without a beard, templates or circle. The
  // closing frame lets the start code run, so the totals can be read on return.
  void Empezar(int pelos) {
    barba = m.w.CreateObject("Barba");
    paso = std::make_unique<PasoHerramienta>(m.w, "Crema");
    manija = paso->obj->AddComponent<MoverCremaDeAfeitar>();
    crema = paso->obj->AddComponent<PonerCremaBarba>();
    crema->barba = barba;
    for (int i = 0; i < pelos; ++i) {
      eng::GameObject* p = Pieza(m.w, "Pelo" + std::to_string(i), capas::kPiezaBarba, barba);
      // Spread out, so every place recorded is a place of its own.
      p->transform()->SetPosition(eng::Vec3(50 + i, 0, 0));
      pelos_.push_back(p);
      crema->renderers.push_back(p->GetComponent<eng::Renderer>());
    }
    // The blobs are created on the prepared-hair layer, not the beard layer, so they don't count
    // as beard for the can to cream again.
    crema->crema = {std::make_shared<PlantillaSimple>("BlobA", capas::kPeloPreparado),
                    std::make_shared<PlantillaSimple>("BlobB", capas::kPeloPreparado)};
    circulo = aseo_test::Circulo(m.w);
    crema->circuloDeCarga = circulo;
    paso->Listo();
    paso->obj->SetActive(true);
    m.Frame();
  }
  // Grabs the can, waits for its turn upright, and fills the circle on a hair outside the beard.
  void TomarYCargar() {
    // The order matters: a contact made while the can is still turning is ignored, so the first
    // wait has to outlast the turn. The second wait then fills the circle. `Primero` has no
    // parent, so it starts the circle without using up one of the beard's hairs. The assertions
    // here leave only this helper; the calling test still carries on.
    m.Tocar({540, 900});
    m.Esperar(0.6);
    ASSERT_TRUE(crema->agarrandoLata);
    paso->Acercar(Pieza(m.w, "Primero", capas::kPiezaBarba));
    m.Esperar(0.6);
    ASSERT_EQ(crema->llenadoCirculo(), 1.0f);
  }
  // The can goes to each hair where it grows.
  void Pasar(int desde, int hasta) {
    // The range is half open: `Pasar(0, 39)` visits hairs 0 to 38. Each hair gets its own frame
    // because contacts are heard at the next one.
    for (int i = desde; i < hasta; ++i) {
      paso->IrA(pelos_[i].get());
      m.Frame();
    }
  }

  // Declared first, so the world is built before the step and the listeners and outlives them at
  // teardown.
  Mundo m;
  eng::GameObject* barba = nullptr;
  std::unique_ptr<PasoHerramienta> paso;
  MoverCremaDeAfeitar* manija = nullptr;
  PonerCremaBarba* crema = nullptr;
  eng::Image* circulo = nullptr;
  // References rather than raw pointers, since the tools may destroy pieces while a test still
  // holds them.
  std::vector<eng::Ref<eng::GameObject>> pelos_;
  Oyente<int> progreso{PonerCremaBarba::ProgresoCrema};
  Oyente<int> conCrema{PonerCremaBarba::PelosConCrema};
  Oyente<> terminada{PonerCremaBarba::TareaTerminada};
};

// The goal is 80 % of 50 hairs, which is 40. The test stops one short, checks that nothing has
// finished, and then lets a single hair tip the step over its goal.
TEST_F(CremaTest, FortyOfFiftyHairsCoverTheWholeBeardAndLeaveFiftyPreparedHairs) {
  Empezar(50);
  EXPECT_EQ(crema->_pelosTotales, 50);
  EXPECT_EQ(crema->_cantidadPelosObjetivo, 40);
  EXPECT_TRUE(crema->_centros.empty());  // the places are recorded a second after the start
  m.Esperar(1.05);
  EXPECT_EQ(crema->_centros.size(), 50u);
  TomarYCargar();

  Pasar(0, 39);
  EXPECT_EQ(terminada.veces(), 0u);
  EXPECT_EQ(Contar("Blob"), 39);
  // Each creamed hair uses up one recorded place: 50 - 39 leaves 11. The fortieth hair takes one
  // more, and the last ten are covered without any contact.
  EXPECT_EQ(crema->_centros.size(), 11u);
  Pasar(39, 40);
  EXPECT_EQ(terminada.veces(), 1u);
  const std::vector<int> v = Valores(progreso);
  ASSERT_GE(v.size(), 2u);
  // The fortieth hair first reports its real share, 40 of 50 or 80 %, and completion then reports
  // 100. Listeners therefore see a jump with nothing in between.
  EXPECT_EQ(v[v.size() - 2], 80);
  EXPECT_EQ(v.back(), 100);
  // The event stops at the hairs creamed by contact, while the counter read below also includes
  // the ten covered at the end. The two differ on purpose once the step is complete.
  EXPECT_EQ(std::get<0>(conCrema.oidos.back()), 40);
  // The ten places still uncovered got their blobs at once.
  EXPECT_EQ(Contar("Blob"), 50);
  EXPECT_EQ(crema->pelosConCrema(), 50);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 50);
  EXPECT_FALSE(barba->activeSelf());
  EXPECT_FALSE(paso->obj->activeSelf());
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

// A child marks a piece as already treated. Such a piece must neither start the circle nor be
// creamed, so both stages are tried with the same object.
TEST_F(CremaTest, ABeardPieceWithAChildIsNeitherCreamedNorStartsTheCircle) {
  Empezar(10);
  m.Tocar({540, 900});
  m.Esperar(0.6);
  eng::GameObject* blob = Pieza(m.w, "ConHijo", capas::kPiezaBarba);
  m.w.CreateObject("Hijo", blob->transform());
  paso->Acercar(blob);
  m.Esperar(0.6);
  EXPECT_FALSE(crema->primerContacto);
  EXPECT_EQ(crema->llenadoCirculo(), 0.0f);

  // Nor once the circle is full.
  paso->Acercar(Pieza(m.w, "Primero", capas::kPiezaBarba));
  m.Esperar(0.6);
  // The piece is taken out of the can's volume for a frame, so that bringing it back makes a new
  // contact instead of continuing the old overlap.
  blob->transform()->SetPosition(eng::Vec3(80, 0, 0));
  m.Frame();
  paso->Acercar(blob);
  m.Frame();
  EXPECT_FALSE(blob->destroyed());
  EXPECT_EQ(progreso.veces(), 0u);
  EXPECT_EQ(crema->pelosConCrema(), 0);
}

// Three hairs meet three stages: hair 0 touches a turning can and does nothing, hair 1 only starts
// the circle, and hair 2 is the first to be creamed. The count therefore ends at 1, not 3.
TEST_F(CremaTest, NothingIsCreamedUntilTheCanIsUprightAndTheCircleFull) {
  Empezar(10);
  m.Tocar({540, 900});
  Pasar(0, 1);  // still turning
  EXPECT_FALSE(crema->primerContacto);
  m.Esperar(0.6);
  Pasar(1, 2);  // upright: starts the circle
  EXPECT_TRUE(crema->primerContacto);
  EXPECT_EQ(crema->pelosConCrema(), 0);
  m.Esperar(0.6);
  Pasar(2, 3);
  EXPECT_EQ(crema->pelosConCrema(), 1);
  EXPECT_TRUE(VariablesEstaticas::CheckAfeitando);
}

// Letting go does not cancel the turn. At 0.2 s the release clears the grip and stops the sprite,
// but the turn ends during the next 0.4 s and sets the grip again with no finger down.
TEST_F(CremaTest, AReleaseDuringTheTurnStillLetsTheCanSprayAfterwards) {
  Empezar(10);
  m.Tocar({540, 900});
  m.Esperar(0.2);
  m.Soltar();
  EXPECT_FALSE(crema->agarrandoLata);
  EXPECT_EQ(m.sonidos.back(), "StopSprite");
  m.Esperar(0.4);
  EXPECT_TRUE(crema->agarrandoLata);
  EXPECT_EQ(m.sonidos.back(), "PlaySprite");
}

// The can empties its circle at the release itself, unlike the razor, which waits until it is back
// at rest.
TEST_F(CremaTest, LettingGoEmptiesTheCircleSoTheNextGrabWaitsAgain) {
  Empezar(10);
  TomarYCargar();
  m.Soltar();
  EXPECT_EQ(crema->llenadoCirculo(), 0.0f);
  EXPECT_FALSE(crema->primerContacto);
  EXPECT_FALSE(crema->agarrandoLata);
  EXPECT_FALSE(VariablesEstaticas::CheckAfeitando);
  m.Tocar({540, 900});
  m.Esperar(0.6);
  Pasar(0, 1);
  EXPECT_EQ(crema->pelosConCrema(), 0);  // this contact only starts the new circle
}

// The razor's counterpart of the cream fixture. Its pieces can share one parking spot because they
// are brought to the blade one by one and no places are recorded for them.
class CuchillaTest : public ::testing::Test {
 protected:
  void Empezar(int piezas) {
    barba = m.w.CreateObject("Barba");
    for (int i = 0; i < piezas; ++i) piezas_.push_back(Pieza(m.w, "Pieza" + std::to_string(i), capas::kPiezaBarba, barba));
    paso = std::make_unique<PasoHerramienta>(m.w, "Cuchilla");
    // The blade carries the animator that the handle drives through `Abrir` and `Cerrar`. It is
    // created still under construction, like its parent, and `Listo` finishes the whole step.
    auto* hoja = m.w.CreateObject("Hoja", paso->obj->transform(), true);
    hoja->AddComponent<eng::Animator>();
    marcador = m.w.CreateObject("Marcador", paso->obj->transform(), true);
    manija = paso->obj->AddComponent<ManipularCuchilla>();
    manija->cuchilla = hoja;
    cuchilla = paso->obj->AddComponent<UsarCuchilla>();
    cuchilla->barba = barba;
    cuchilla->relleno = aseo_test::Circulo(m.w);
    cuchilla->efectoParticula = std::make_shared<PlantillaSimple>("Efecto");
    cuchilla->spawnParticula = marcador;
    paso->Listo();
    paso->obj->SetActive(true);
    m.Frame();
  }
  // No wait is needed between the grab and the first contact, because the blade cuts from the
  // moment it is grabbed.
  void TomarYCargar() {
    m.Tocar({540, 900});
    paso->Acercar(Pieza(m.w, "Primero", capas::kPiezaBarba));
    m.Esperar(0.6);
    ASSERT_EQ(cuchilla->llenadoCirculo(), 1.0f);
  }
  void Pasar(int desde, int hasta) {
    for (int i = desde; i < hasta; ++i) {
      paso->Acercar(piezas_[i].get());
      m.Frame();
    }
  }

  Mundo m;
  Oyente<> puesta{UsarCuchilla::CuchillaPuesta};
  Oyente<int> progreso{UsarCuchilla::ProgresoCuchilla};
  Oyente<> terminada{UsarCuchilla::TareaTerminada};
  // Two separate events share this name: `libera` hears the one raised by the task and `moviendo`
  // the one raised by the handle. Mixing them up would miscount the releases.
  Oyente<bool> libera{UsarCuchilla::MoviendoHerraminta};
  Oyente<bool> moviendo{ManipularCuchilla::MoviendoHerraminta};
  eng::GameObject* barba = nullptr;
  eng::GameObject* marcador = nullptr;
  std::unique_ptr<PasoHerramienta> paso;
  ManipularCuchilla* manija = nullptr;
  UsarCuchilla* cuchilla = nullptr;
  std::vector<eng::Ref<eng::GameObject>> piezas_;
};

// The goal is 90 % of 10, so 9 pieces, and progress is measured against that goal with fractions
// dropped: 1 of 9 gives 11, 8 of 9 gives 88 and the ninth gives 100.
TEST_F(CuchillaTest, TenPiecesEndAtTheNinthReportingElevenTwentyTwoAndSoOn) {
  Empezar(10);
  EXPECT_EQ(cuchilla->_cantidadPelitosObjetivo, 9);
  EXPECT_EQ(puesta.veces(), 2u);  // on activation and at the end of the first frame
  m.Frame();
  EXPECT_EQ(puesta.veces(), 2u);
  TomarYCargar();

  Pasar(0, 9);
  EXPECT_EQ(Valores(progreso), (std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88, 100}));
  EXPECT_EQ(terminada.veces(), 1u);
  ASSERT_EQ(libera.veces(), 1u);
  EXPECT_FALSE(std::get<0>(libera.oidos[0]));
  EXPECT_EQ(Contar("Efecto"), 9);
  EXPECT_EQ(cuchilla->_particula->transform()->position(), marcador->transform()->position());
  EXPECT_TRUE(m.Sono("PlayNavaja"));
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
  EXPECT_FALSE(barba->activeSelf());  // the tenth piece goes with the beard
  // The tenth piece still exists; it is merely hidden along with its inactive parent.
  EXPECT_TRUE(piezas_[9]);
  EXPECT_FALSE(paso->obj->activeSelf());
}

TEST_F(CuchillaTest, TheBladeOpensWhenGrabbedAndClosesWhenLetGo) {
  Empezar(10);
  auto* anim = manija->anim.get();
  ASSERT_NE(anim, nullptr);
  // Closed: a piece that touches the razor stays.
  Pasar(0, 1);
  EXPECT_TRUE(piezas_[0]);
  EXPECT_FALSE(cuchilla->_primerContacto);

  m.Tocar({540, 900});
  EXPECT_TRUE(anim->GetBool("Abrir"));
  EXPECT_FALSE(anim->GetBool("Cerrar"));
  EXPECT_TRUE(cuchilla->_colisionesCuchilla);  // at once: the razor does not turn
  ASSERT_EQ(moviendo.veces(), 1u);
  EXPECT_TRUE(std::get<0>(moviendo.oidos[0]));

  m.Soltar();
  EXPECT_FALSE(anim->GetBool("Abrir"));
  EXPECT_TRUE(anim->GetBool("Cerrar"));
  EXPECT_FALSE(cuchilla->_colisionesCuchilla);
  ASSERT_EQ(moviendo.veces(), 2u);  // freed at the release, not again when back
  EXPECT_FALSE(std::get<0>(moviendo.oidos[1]));
  m.Esperar(0.5);
  EXPECT_EQ(moviendo.veces(), 2u);
}

// The circle survives the release and is emptied only when the return movement ends, so it is read
// once on the way and once after 0.35 s. The fixture never sets the resting position checked last;
// it comes from the step itself.
TEST_F(CuchillaTest, TheCircleIsEmptiedWhenTheRazorIsBackAtRest) {
  Empezar(10);
  TomarYCargar();
  m.Soltar();
  EXPECT_EQ(cuchilla->llenadoCirculo(), 1.0f);  // still on its way back
  m.Esperar(0.35);
  EXPECT_EQ(cuchilla->llenadoCirculo(), 0.0f);
  EXPECT_FALSE(cuchilla->_primerContacto);
  EXPECT_EQ(paso->obj->transform()->localPosition(), eng::Vec3(0.02f, 0.08f, 0.35f));
}

}  // namespace

namespace {

// A beard grown for the level lists no renderers: the cream's places are its hairs, and with a
// foam object its blobs go there, for a razor to shave afterwards.
TEST_F(CremaTest, AGrownBeardIsCoveredWhereItsHairsAreAndTheBlobsGoIntoTheFoam) {
  // Set up by hand instead of through `Empezar`, which would fill `renderers` and so hide the case
  // under test.
  eng::GameObject* espuma = m.w.CreateObject("Espuma");
  barba = m.w.CreateObject("Barba");
  paso = std::make_unique<PasoHerramienta>(m.w, "Crema");
  paso->obj->AddComponent<MoverCremaDeAfeitar>();
  crema = paso->obj->AddComponent<PonerCremaBarba>();
  crema->barba = barba;
  crema->espuma = espuma;
  for (int i = 0; i < 10; ++i) {
    eng::GameObject* p = Pieza(m.w, "Pelo" + std::to_string(i), capas::kPiezaBarba, barba);
    p->transform()->SetPosition(eng::Vec3(50 + i, 0, 0));
    pelos_.push_back(p);
  }
  // These blobs lie on the beard layer so that a razor can cut them. Their child keeps the can
  // from creaming them again.
  crema->crema = {std::make_shared<PlantillaSimple>("BlobA", capas::kPiezaBarba, true)};
  crema->circuloDeCarga = circulo = aseo_test::Circulo(m.w);
  paso->Listo();
  paso->obj->SetActive(true);
  m.Frame();
  m.Esperar(1.05);
  EXPECT_EQ(crema->_centros.size(), 10u);
  TomarYCargar();
  // 80 % of ten hairs is eight, so the last two places are filled at completion.
  Pasar(0, 8);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(espuma->transform()->childCount(), 10) << "eight creamed, two covered at the end";
  EXPECT_EQ(Contar("Blob"), 10);
}

}  // namespace

namespace {

TEST_F(CuchillaTest, ShavingTheCreamLeavesNothingPreparedForALaterClipper) {
  // Set before the step starts, as an earlier cream step would leave it. Finishing the shave has
  // to bring it back to 0.
  VariablesEstaticas::pelosBlancos = 10;  // the cream before it covered ten hairs
  Empezar(10);
  TomarYCargar();
  Pasar(0, 9);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 0);
}

}  // namespace
