// The grooming scene as each level's row builds it: what the customer carries for the row's tools
// (beard, face and mask, paintable hair, stray eyebrow hairs) is there only when a tool needs it,
// and each tool takes its numbers from the row.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_store.h"
#include "platform/content.h"

#include "app/bot/grooming_bot.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/lllenar_sliders.h"
#include "platform/ui.h"
#include "grooming/poner_crema_barba.h"
#include "grooming/progreso_cabello_jinx.h"
#include "grooming/progreso_mascara.h"
#include "grooming/usar_cuchilla.h"
#include "grooming/usar_lata_de_pintura.h"
#include "grooming/usar_pinza.h"
#include "state/capas.h"
#include "state/tabla_niveles.h"
#include "tests/cashier/caja_test_support.h"

namespace {

// The game's own row of a level, as the loader reads it.
FilaNivel Fila(int nivel) {
  std::ifstream in(eng::ContentStore::DefaultRoot() / "data/levels.json");
  const nlohmann::json tabla = nlohmann::json::parse(in);
  for (auto row : tabla["levels"])
    if (row["level"] == nivel) {
      row.erase("look");  // the customer's looks are not what these tests are about
      eng::DataContext ctx("data/levels.json");
      return LeerFilaNivel(row, ctx);
    }
  ADD_FAILURE() << "no level " << nivel;
  return {};
}

struct Partes {
  const char* nombre;
  int nivel;
  bool barba, cara, cabelloPintable, cejas, llave;
};

class EscenaHerramientas : public ::testing::TestWithParam<Partes> {};

TEST_P(EscenaHerramientas, TheCustomerCarriesWhatTheRowsToolsWorkOn) {
  const Partes& p = GetParam();
  caja_test::Escena aseo(Fila(p.nivel).grooming);
  EXPECT_EQ(aseo.w.Find("Afeitado", true) != nullptr, p.barba);
  EXPECT_EQ(aseo.w.Find("CaraMascara", true) != nullptr, p.cara);
  EXPECT_EQ(aseo.w.Find("CabelloPintable", true) != nullptr, p.cabelloPintable);
  EXPECT_EQ(aseo.w.Find("Cejas", true) != nullptr, p.cejas);
  EXPECT_EQ(aseo.w.Find("Llave", true) != nullptr, p.llave) << "only the clipper collects the key";
}

INSTANTIATE_TEST_SUITE_P(
    Niveles, EscenaHerramientas,
    ::testing::Values(Partes{"Maquina", 1, false, false, false, false, true},
                      Partes{"Crema", 2, true, false, false, false, false},
                      Partes{"Navaja", 3, true, false, false, false, false},
                      Partes{"MascarillaYSpray", 8, false, true, true, false, false},
                      Partes{"MaquinaPinturaPinza", 9, false, false, false, true, true},
                      Partes{"CremaNavajaMascarilla", 16, true, true, false, false, false}),
    [](const ::testing::TestParamInfo<Partes>& i) { return std::string(i.param.nombre); });

TEST(EscenaHerramientasNumeros, TheBeardGrowsOnTheJawWithTheRowsCount) {
  const FilaNivel f = Fila(2);
  caja_test::Escena aseo(f.grooming);
  eng::GameObject* pelos = aseo.w.Find("Afeitado", true)->transform()->Find("Pelos")->gameObject();
  ASSERT_EQ(pelos->transform()->childCount(), f.beard);
  const eng::Vec3 cabeza = aseo.w.Find("Cliente", true)->transform()->Find("Cabeza")->position();
  for (eng::Transform* t : pelos->transform()->children()) {
    EXPECT_EQ(t->gameObject()->layer, capas::kPiezaBarba);
    EXPECT_EQ(t->childCount(), 0) << "the cream works on pieces without children";
    // Below the eyes, on the side that faces the camera.
    EXPECT_LT(t->position().y, cabeza.y - 0.02f);
    EXPECT_LT(t->position().z, cabeza.z - 0.02f);
  }
  auto* crema = aseo.Primero<PonerCremaBarba>();
  ASSERT_NE(crema, nullptr);
  EXPECT_EQ(crema->barba.get(), pelos);
  EXPECT_EQ(crema->espuma->name, "Espuma");
}

TEST(EscenaHerramientasNumeros, TheRazorShavesTheFoamAfterTheCreamAndTheBeardAlone) {
  {
    caja_test::Escena sola(Fila(3).grooming);
    EXPECT_EQ(sola.Primero<UsarCuchilla>()->barba->name, "Pelos");
  }
  {
    // Without a razor the cream's blobs are prepared hair, for a clipper to cut.
    caja_test::Escena soloCrema(Fila(2).grooming);
    EXPECT_EQ(soloCrema.Primero<PonerCremaBarba>()->crema[0]->path(), "Grooming/CremaBlob");
  }
  caja_test::Escena trasLaCrema(Fila(5).grooming);
  EXPECT_EQ(trasLaCrema.Primero<UsarCuchilla>()->barba->name, "Espuma");
  EXPECT_EQ(trasLaCrema.Primero<PonerCremaBarba>()->crema[0]->path(), "Grooming/EspumaBarba");
}

TEST(EscenaHerramientasNumeros, EachToolTakesItsNumbersFromTheRow) {
  {
    const FilaNivel f = Fila(8);
    caja_test::Escena aseo(f.grooming);
    EXPECT_EQ(aseo.Primero<ProgresoMascara>()->pixelesDeMascaraPintada, f.maskLeaveOut);
    EXPECT_EQ(aseo.Primero<ProgresoCabelloJinx>()->progresoMax, f.sprayGoal);
    std::vector<std::string> pasos;
    for (auto& h : aseo.Primero<CambiarDeHerramienta>()->Herramientas) pasos.push_back(h->name);
    EXPECT_EQ(pasos, (std::vector<std::string>{"Mascarilla", "Mascara", "Spray"}));
    EXPECT_EQ(app::GroomingStep(aseo.w), "step 1 of 3 (Mascarilla)") << "what a stuck player reports";
    EXPECT_EQ(aseo.w.Find("Mascara", true)->layer, capas::kPelarMascara);
  }
  {
    const FilaNivel f = Fila(9);
    caja_test::Escena aseo(f.grooming);
    EXPECT_EQ(aseo.Primero<UsarPinza>()->_cantidadPelitosObjetivo, f.tweezers);
    EXPECT_EQ(aseo.w.Find("Cejas", true)->transform()->childCount(), kPelosDeCeja);
    auto* lata = aseo.Primero<UsarLataDePintura>();
    EXPECT_EQ(lata->color, f.paintColor);
    // The strands come with the can's step and hang on the head once it starts.
    eng::GameObject* mechones = lata->barba.get();
    EXPECT_EQ(mechones->transform()->parent()->gameObject()->name, "Pintura");
    aseo.w.Find("Pintura", true)->SetActive(true);
    EXPECT_EQ(mechones->transform()->parent()->gameObject()->name, "Cabeza");
  }
}

}  // namespace

TEST(EscenaHerramientasTira, EachToolOfTheRowHasASlotAndTheMasksPeelAHiddenOne) {
  caja_test::Escena aseo(Fila(8).grooming);  // the mask, its peel, then the spray
  auto* tira = aseo.Primero<LllenarSliders>();
  ASSERT_NE(tira, nullptr);
  auto ruta = [](eng::Component* c) {
    std::string r = c->gameObject()->name;
    for (eng::Transform* p = c->transform()->parent(); p && p->gameObject()->name != "Tira"; p = p->parent())
      r = p->gameObject()->name + "/" + r;
    return r;
  };
  std::vector<std::string> sliders, checks, ons;
  for (auto& s : tira->sliders) sliders.push_back(ruta(s.get()));
  for (auto& c : tira->checks) checks.push_back(ruta(c.get()));
  for (auto& o : tira->ons) ons.push_back(ruta(o.get()));
  // Slots follow the sequencer's steps: the peel's own slot is never marked (the strip marks the
  // mask's when the peel ends), so it is built hidden.
  EXPECT_EQ(sliders, (std::vector<std::string>{"Ranura0/Barra", "Ranura0/Pelado/Barra", "Ranura1/Barra"}));
  EXPECT_EQ(checks, (std::vector<std::string>{"Ranura0/Check", "Ranura0/Pelado/Check", "Ranura1/Check"}));
  EXPECT_EQ(ons, (std::vector<std::string>{"Ranura0/Luz", "Ranura0/Pelado/Luz", "Ranura1/Luz"}));
  EXPECT_FALSE(aseo.w.Find("Pelado", true)->activeSelf());
  EXPECT_EQ(aseo.w.Find("Ranura0", true)->GetComponentInChildren<eng::Text>(true)->text, "Mask");
  EXPECT_EQ(aseo.w.Find("Ranura1", true)->GetComponentInChildren<eng::Text>(true)->text, "Spray");
}
