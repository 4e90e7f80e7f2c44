// Dyeing: the paint cans that colour hairs one by one (four colours with their own layers, and
// the lilac can that leaves prepared hairs), and the hair spray whose progress is the painted
// share of the hair's texture against the level's goal.
#include <gtest/gtest.h>

#include "grooming/mover_latas_pintura.h"
#include "grooming/pintar_cabelllo_jinx.h"
#include "grooming/progreso_cabello_jinx.h"
#include "grooming/usar_lata_de_pintura.h"
#include "grooming_test_support.h"
#include "platform/paint.h"
#include "state/capas.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;
using aseo_test::PasoHerramienta;
using aseo_test::Pieza;
using aseo_test::PlantillaSimple;

// Keeps order and repeats, so comparing the result with a list checks how many reports came as
// well as their values.
std::vector<int> Valores(const Oyente<int>& o) {
  std::vector<int> v;
  for (auto& t : o.oidos) v.push_back(std::get<0>(t));
  return v;
}

// The object must carry a renderer; the result of GetComponent is used without a null check.
eng::Color ColorDe(eng::GameObject* g) { return g->GetComponent<eng::Renderer>()->GetColor(); }

// One can step: handle and task component on a step object, hairs under `barba`.
template <class Lata>
struct Pintura {
  // Declaration order matters here: `barba` and `paso` are built from `m` in the initialiser list.
  // The world is held by reference and must outlive this helper.
  Mundo& m;
  eng::GameObject* barba;
  PasoHerramienta paso;
  Lata* lata;
  eng::GameObject* pintado;
  std::vector<eng::Ref<eng::GameObject>> pelos;

  // The hairs are created under `barba` and every field of the can is filled in before the step
  // object is activated, because the can fixes its goal from the number of hairs: 20 hairs give a
  // goal of 18. `n` is therefore the count the percentages refer to.
  Pintura(Mundo& mundo, int n, int capa, int color = 0) : m(mundo), barba(m.w.CreateObject("Barba")), paso(m.w, "Lata") {
    for (int i = 0; i < n; ++i) pelos.push_back(Pieza(m.w, "Pelo" + std::to_string(i), capa, barba));
    paso.obj->AddComponent<MoverLatasPintura>();
    lata = paso.obj->template AddComponent<Lata>();
    // `color` is set on UsarLataDePintura alone; for another can type the argument is ignored and
    // the assignment is not even compiled.
    if constexpr (std::is_same_v<Lata, UsarLataDePintura>) lata->color = color;
    lata->barba = barba;
    lata->circuloDeCarga = aseo_test::Circulo(m.w);
    lata->particulaSpray = std::make_shared<PlantillaSimple>("Spray");
    lata->spawnSpray = m.w.CreateObject("MarcaSpray");
    pintado = m.w.CreateObject("PeloPintado");
    pintado->SetActive(false);
    lata->peloPintado = pintado;
    paso.Listo();
    paso.obj->SetActive(true);
    m.Frame();
  }
  // Holds the can upright with a full circle (the lilac can is told it is held, as its author
  // does), started on a hair outside the count.
  void TomarYCargar() {
    // The order matters: the first wait lets the can finish its turn after the grab, then a hair
    // touches it to start the circle, and the second wait fills the circle. Dyeing counts from a
    // full circle on.
    m.Tocar({540, 900});
    m.Esperar(0.6);
    lata->agarrandoLata = true;
    // This hair has no parent, so it is not under `barba` and does not change the goal or the
    // percentages.
    paso.Acercar(Pieza(m.w, "Primero", capas::kPelo));
    m.Esperar(0.6);
    // A failed ASSERT leaves this helper only; the test that called it carries on.
    ASSERT_EQ(lata->llenadoCirculo(), 1.0f);
  }
  void Pasar(eng::GameObject* g) {
    // The hair is first taken far away for a frame, so that bringing it to the can is a new
    // contact. Without this, passing the same hair twice in a row could look like one long touch.
    g->transform()->SetPosition(eng::Vec3(90, 0, 0));
    m.Frame();
    paso.Acercar(g);
    m.Frame();
  }
  // Half-open range: Pasar(0, 18) passes hairs 0 to 17. `hasta` must not exceed the number of
  // hairs.
  void Pasar(int desde, int hasta) {
    for (int i = desde; i < hasta; ++i) Pasar(pelos[i].get());
  }
};

struct FilaColor {
  int color;
  int capa;
  // `pinta` says whether the hair changes colour and `cuenta` whether it adds to the goal. They
  // are independent: colour 0 dyes a beard piece without counting it. `esperado` is not read when
  // `pinta` is false.
  bool pinta;
  bool cuenta;
  eng::Color esperado;
};

class ColoresDeLata : public ::testing::TestWithParam<FilaColor> {};

TEST_P(ColoresDeLata, EachColourDyesAndCountsItsOwnLayers) {
  const FilaColor f = GetParam();
  Mundo m;
  Pintura<UsarLataDePintura> p(m, 10, f.capa, f.color);
  p.TomarYCargar();
  // Rows that must not dye are compared with this colour, taken after the circle is full, so that
  // loading the can does not blur the result.
  const eng::Color antes = ColorDe(p.pelos[0].get());
  p.Pasar(0, 1);
  EXPECT_EQ(eng::ColorsEqual(ColorDe(p.pelos[0].get()), f.pinta ? f.esperado : antes), true);
  EXPECT_EQ(p.lata->pelosConCrema(), f.cuenta ? 1 : 0);
}

// Colours 0 and 1 dye both layers but count head hair only, 2 works on the beard alone, and 3 dyes
// and counts both. A number outside the four, such as 7, neither dyes nor counts.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ColoresDeLata,
    ::testing::Values(FilaColor{0, capas::kPelo, true, true, {0, 1, 0, 1}},
                      FilaColor{0, capas::kPiezaBarba, true, false, {0, 1, 0, 1}},
                      FilaColor{1, capas::kPelo, true, true, {1, 0, 1, 1}},
                      FilaColor{1, capas::kPiezaBarba, true, false, {1, 0, 1, 1}},
                      FilaColor{2, capas::kPelo, false, false, {}},
                      FilaColor{2, capas::kPiezaBarba, true, true, {1, 0, 0, 1}},
                      FilaColor{3, capas::kPelo, true, true, {0, 0, 1, 1}},
                      FilaColor{3, capas::kPiezaBarba, true, true, {0, 0, 1, 1}},
                      FilaColor{7, capas::kPelo, false, false, {}}),
    [](const ::testing::TestParamInfo<FilaColor>& i) {
      // Colour and layer together make each name unique, which the test framework requires. Any
      // layer other than kPelo is named Beard, so a row with a third layer would need a name of
      // its own.
      return "Color" + std::to_string(i.param.color) + (i.param.capa == capas::kPelo ? "HeadHair" : "Beard");
    });

TEST(LataDePintura, TwentyHairsEndAtTheEighteenthReportingFiveTenAndSoOn) {
  Mundo m;
  // Starting from a value other than zero makes the final check meaningful: the 0 must come from
  // the can.
  VariablesEstaticas::pelosBlancos = 7;
  Oyente<int> progreso(UsarLataDePintura::ProgresoPintada);
  Oyente<> terminada(UsarLataDePintura::TareaTerminada);
  Pintura<UsarLataDePintura> p(m, 20, capas::kPelo, 0);
  EXPECT_EQ(p.lata->_cantidadPelosObjetivo, 18);
  p.TomarYCargar();
  p.Pasar(0, 18);
  std::vector<int> esperado;
  // Each hair is worth 100 / 20 = 5 of all the hairs, not of the goal, so the eighteenth reports
  // 90. The closing 100 is a separate report, which makes nineteen in all.
  for (int i = 1; i <= 18; ++i) esperado.push_back(i * 5);
  esperado.push_back(100);
  EXPECT_EQ(Valores(progreso), esperado);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 0);  // dyed hair is not prepared hair
  EXPECT_TRUE(p.pintado->activeSelf());
  EXPECT_FALSE(p.barba->activeSelf());
  EXPECT_FALSE(p.paso.obj->activeSelf());
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

TEST(LataDePintura, AHairAlreadyOfTheCansColourOnlyRefreshesTheProgress) {
  Mundo m;
  Oyente<int> progreso(UsarLataDePintura::ProgresoPintada);
  Pintura<UsarLataDePintura> p(m, 10, capas::kPelo, 3);
  p.TomarYCargar();
  p.Pasar(0, 1);
  // The second pass finds the hair already blue: the count stays at 1, yet 1 of 10 = 10 is
  // reported again.
  p.Pasar(0, 1);
  EXPECT_EQ(p.lata->pelosConCrema(), 1);
  EXPECT_EQ(Valores(progreso), (std::vector<int>{10, 10}));
}

TEST(LataDePintura, LettingGoStopsTheSprayAndEmptiesTheCircle) {
  Mundo m;
  Oyente<bool> moviendo(MoverLatasPintura::MoviendoHerraminta);
  Pintura<UsarLataDePintura> p(m, 10, capas::kPelo, 0);
  p.TomarYCargar();
  EXPECT_TRUE(m.Sono("PlaySprite"));
  m.Soltar();
  EXPECT_EQ(m.sonidos.back(), "StopSprite");
  // The helper set this flag to true by hand, so finding it false shows that the release clears
  // it.
  EXPECT_FALSE(p.lata->agarrandoLata);
  EXPECT_FALSE(p.lata->primerContacto);
  EXPECT_EQ(p.lata->llenadoCirculo(), 0.0f);
  ASSERT_EQ(moviendo.veces(), 2u);
  EXPECT_FALSE(std::get<0>(moviendo.oidos[1]));  // at the release
  m.Esperar(0.35);
  EXPECT_EQ(moviendo.veces(), 3u);  // and again when back at rest
}

TEST(LataLila, LeavesThePaintedHairsPreparedForAClipperAndIgnoresTheBeard) {
  Mundo m;
  Oyente<int> progreso(UsarLataLila::ProgresoPintada);
  Oyente<> terminada(UsarLataLila::TareaTerminada);
  Pintura<UsarLataLila> p(m, 10, capas::kPelo);
  p.TomarYCargar();
  eng::GameObject* barba = Pieza(m.w, "Barba6", capas::kPiezaBarba);
  // This piece is passed with a full circle, so its staying white is due to its layer and not to
  // an unloaded can.
  p.Pasar(barba);
  EXPECT_TRUE(eng::ColorsEqual(ColorDe(barba), eng::Color::White()));
  // Nine of ten hairs are the goal here. Each one is also added to pelosBlancos, the count of
  // prepared hairs that the other cans leave at 0.
  p.Pasar(0, 9);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_TRUE(eng::ColorsEqual(ColorDe(p.pelos[0].get()), {1, 0, 1, 1}));
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 9);
  EXPECT_EQ(Valores(progreso).back(), 90);  // no closing 100
}

TEST(LataDePintura, TheBeamShowsOnlyWhileTheNozzlePointsAtHeadHair) {
  Mundo m;
  Pintura<UsarLataDePintura> p(m, 1, capas::kPelo, 0);
  auto* haz = m.w.CreateObject("Haz")->AddComponent<eng::LineRenderer>();
  haz->SetEnabled(false);
  p.lata->lineRend = haz;
  p.lata->spawnRaycast = p.paso.obj;
  const eng::Vec3 boquilla = p.paso.obj->transform()->position();
  eng::GameObject* pelo = p.pelos[0].get();
  // The can itself serves as the ray's origin, and the hair is put half a unit along its forward
  // axis. The tool is never pressed in this test: the beam follows what the ray hits, whether or
  // not the can is held.
  pelo->transform()->SetPosition(boquilla + p.paso.obj->transform()->forward() * 0.5f);
  m.Frame();
  EXPECT_TRUE(haz->enabled());
  EXPECT_LT(glm::distance(haz->GetPosition(1), pelo->transform()->position()), 0.01f);
  pelo->layer = 0;
  m.Frame();
  EXPECT_FALSE(haz->enabled());
  // The layer is restored as well, so that this case differs from the first one by the missing hit
  // alone. The beam was off and stays off.
  pelo->transform()->SetPosition(eng::Vec3(50, 50, 50));  // pointing at nothing: left as it is
  pelo->layer = capas::kPelo;
  m.Frame();
  EXPECT_FALSE(haz->enabled());
}

// The spray: a hair texture with a channel counter, painted in code to a known share.
class SprayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* pelo = m.w.CreateObject("CabelloPintar");
    textura = pelo->AddComponent<eng::PaintableTexture>();
    textura->width = 100;
    textura->height = 10;
    textura->baseColor = eng::Color::Black();
    contador = pelo->AddComponent<eng::ChannelCounter>();
    lata = m.w.CreateObject("Spray");
    auto* g = m.w.CreateObject("Progreso");
    progreso = g->AddComponent<ProgresoCabelloJinx>();
    progreso->lata = lata;
    m.Frame();
    // Measured by hand, so that the counter holds its 1000 texels before the first paint event
    // asks for them. With 100 × 10 texels, one texel is 0.1 %.
    contador->MeasureNow();
  }
  // Rewrites the whole texture with the first `rojos` texels red, so calls replace each other, and
  // then raises the event that makes the progress compute. `rojos` must not exceed 1000.
  void Pintar(int rojos) {
    std::vector<eng::Rgba8> px(1000, eng::Rgba8{0, 0, 0, 255});
    for (int i = 0; i < rojos; ++i) px[i] = eng::Rgba8{255, 0, 0, 255};
    textura->SetPixels(px);
    PintarCabellloJinx::sePinto.Raise();
  }
  Mundo m;
  eng::PaintableTexture* textura = nullptr;
  eng::ChannelCounter* contador = nullptr;
  eng::GameObject* lata = nullptr;
  ProgresoCabelloJinx* progreso = nullptr;
  Oyente<int> reportado{ProgresoCabelloJinx::progresoMascara};
  Oyente<> terminada{ProgresoCabelloJinx::tareaTerminada};
};

// The share is cut to a whole percent before it is compared with the goal of 40: 37.9 becomes 37,
// and 37 / 40 = 92.5 reports 92, where the uncut share would give 94. At 38 the report is 38 / 40
// = 95, and the step ends there without reaching 100.
TEST_F(SprayTest, ThirtySevenPointNinePercentReportsNinetyTwoAndThirtyEightEndsTheStep) {
  Pintar(379);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 92);
  EXPECT_EQ(progreso->_progreso, 37);
  EXPECT_EQ(terminada.veces(), 0u);
  Pintar(380);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 95);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_FALSE(progreso->gameObject()->activeSelf());
  EXPECT_FALSE(lata->activeSelf());
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

TEST_F(SprayTest, InverseCountsTheTexelsWithoutTheChannel) {
  progreso->SetInverse(true);
  Pintar(900);  // 100 of 1000 without red: 10 %
  EXPECT_EQ(progreso->_cantidadPixelesPintados, 100);
  EXPECT_EQ(progreso->_cantidadTotalPixeles, 1000);
  // 10 % measured against the goal of 40 is 25.
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 25);
}

TEST_F(SprayTest, TheListedCountersOnlyAndNoneAtAllReportsZero) {
  auto* otro = m.w.CreateObject("Otro");
  auto* t2 = otro->AddComponent<eng::PaintableTexture>();
  t2->width = t2->height = 10;
  t2->baseColor = eng::Color::Red();
  auto* c2 = otro->AddComponent<eng::ChannelCounter>();
  m.Frame();
  c2->MeasureNow();
  // Every counter of the scene: 100 red texels of 1100.
  Pintar(0);
  EXPECT_EQ(progreso->_cantidadTotalPixeles, 1100);
  // An empty list means every counter of the scene; once a counter is listed, the others drop out
  // and the total falls from 1100 to 1000.
  progreso->counters = {contador};
  Pintar(0);
  EXPECT_EQ(progreso->_cantidadTotalPixeles, 1000);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 0);
  // A list whose only entry is gone is not the same as an empty one. Falling back to the whole
  // scene would find 600 red texels of 1100, well past the goal; the expected report is 0.
  progreso->counters = {eng::Ref<eng::ChannelCounter>()};  // listed, but gone
  Pintar(500);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 0);
}

TEST_F(SprayTest, TheNozzlePaintsTheHairWheneverItPointsAtItHeldOrNot) {
  auto* malla = m.w.CreateObject("Malla");
  malla->layer = capas::kPeloPintable;
  malla->transform()->SetPosition(eng::Vec3(0, 0, 2));
  malla->AddComponent<eng::MeshRenderer>()->primitive = eng::PrimitiveType::Quad;
  malla->AddComponent<eng::MeshCollider>();
  auto* tex = malla->AddComponent<eng::PaintableTexture>();
  tex->width = tex->height = 16;
  tex->baseColor = eng::Color::Black();
  auto* boquilla = m.w.CreateObject("Boquilla");
  auto* pintor = boquilla->AddComponent<PintarCabellloJinx>();
  auto* decal = boquilla->AddComponent<eng::DecalPainter>();
  decal->brush.color = eng::Color::Red();
  decal->brush.size = eng::Vec2(0.3f);
  decal->brush.hardness = 1;
  pintor->MyDecal = decal;
  pintor->origenPintura = boquilla;
  Oyente<> pinto(PintarCabellloJinx::sePinto);
  // No press comes before this frame: the nozzle at the origin points along its forward axis at
  // the quad's middle, and that is enough to paint.
  m.Frame();
  EXPECT_EQ(pinto.veces(), 1u);
  EXPECT_GT(tex->GetPixel(8, 8).r, 200);
  // Another object in front takes the ray.
  auto* tapa = m.w.CreateObject("Tapa");
  tapa->transform()->SetPosition(eng::Vec3(0, 0, 1));
  // The box stands halfway between nozzle and hair and is not on the paintable layer. The ray has
  // to stop at the first thing it meets; one that looked for paintable hair alone would go through
  // and paint.
  tapa->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1, 1, 0.1f);
  m.Frame();
  EXPECT_EQ(pinto.veces(), 1u);
}

}  // namespace
