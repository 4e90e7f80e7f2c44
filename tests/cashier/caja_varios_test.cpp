// The rest of the cashier scene: its numbers against the level table, the tray pictures and
// the change counter, the placeholder drawer, the money button, and bad money values in content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/game.h"
#include "caja_test_support.h"
#include "cashier/canas_vuelto.h"
#include "cashier/cliente_pago.h"
#include "cashier/fotos_bandeja.h"
#include "cashier/mostrar_precio.h"
#include "cashier/muchaplata.h"
#include "engine/content/content_store.h"
#include "platform/prefs.h"

namespace {

using caja_test::Caja;
using caja_test::Escena;
using caja_test::Registro;

// Checks the cashier scene's content and the small parts around paying. The first test reads the
// level table and compares its first row with the bills, change and price found in the built
// scenes. The next ones raise the game's static signals, without playing the scene, and look at
// which pictures, canvas and drawer are showing. The last ones press the money button and load
// deliberately bad scene files, expecting an error that names the place.
TEST(CajaContenidoTest, TheFirstLevelsScenesCarryTheNumbersOfItsRowInTheLevelTable) {
  eng::ContentStore content(eng::ContentStore::DefaultRoot());
  const auto& fila = content.Data("levels")["levels"][0];
  // `Caja` builds scene 5, so the row must point to that scene or the comparisons below would mix
  // two levels.
  ASSERT_EQ(fila["cashier"], 5);

  Caja c;
  EXPECT_EQ(c.bandeja()->vueltoADar, fila["changeDue"].get<int>());
  std::vector<int> delCliente, enCaja;
  for (eng::GameObject* g : c.w.AllObjects(true)) {
    if (auto* b = g->GetComponent<Billete>()) delCliente.push_back(b->denominacion->valor);
    if (auto* b = g->GetComponent<BilleteVuelto>()) enCaja.push_back(b->valor);
  }
  // Only the till's bills are sorted, so the table must list `changeBills` in ascending order; the
  // customer's bills are compared in the order the scene holds them.
  std::sort(enCaja.begin(), enCaja.end());
  EXPECT_EQ(delCliente, fila["customerBills"].get<std::vector<int>>());
  EXPECT_EQ(enCaja, fila["changeBills"].get<std::vector<int>>());
  EXPECT_EQ(c.Primero<Cajonde100>()->billetesPagados, static_cast<int>(delCliente.size()));
  // The customer pays what the price asks and gets back the change due.
  int pagado = 0;
  for (int v : delCliente) pagado += v;
  // Ties the numbers together: the bills handed over, less the price, must equal the change the
  // tray expects.
  EXPECT_EQ(pagado - fila["price"].get<int>(), c.bandeja()->vueltoADar);

  Escena intro(3);
  EXPECT_EQ(intro.Primero<MostrarPrecio>()->max, fila["price"].get<int>());
}

TEST(CajaContenidoTest, TrayPicturesShowWithTheirBillAndTheChangeOnesHideWhenTheCustomerLeaves) {
  Caja c;
  c.Frame();
  // Looks at the renderer's enabled flag, not at whether the object is active, because that is
  // what is switched here.
  auto visible = [&](const char* n) { return c.Objeto(n)->GetComponent<eng::SpriteRenderer>()->enabled(); };
  for (const char* n : {"Foto10", "Foto20", "Foto50", "FotoCliente"}) EXPECT_FALSE(visible(n)) << n;
  BilleteVuelto::FueAlVuelto10.Raise();
  BilleteVuelto::FueAlVuelto20.Raise();
  BilleteVuelto::FueAlVuelto50.Raise();
  Billete::EntroAlCajon.Raise();
  for (const char* n : {"Foto10", "Foto20", "Foto50", "FotoCliente"}) EXPECT_TRUE(visible(n)) << n;
  ClientePago::LlegaAlMostrador.Raise();
  EXPECT_TRUE(c.De<eng::Canvas>("CanvasVuelto")->enabled());
  ClientePago::SeVadelMostrador.Raise();
  // `FotoCliente` is left out of this list on purpose: it stays visible when the customer leaves.
  for (const char* n : {"Foto10", "Foto20", "Foto50"}) EXPECT_FALSE(visible(n)) << n;
  EXPECT_TRUE(visible("FotoCliente"));  // the customer's picture never hides
  EXPECT_FALSE(c.De<eng::Canvas>("CanvasVuelto")->enabled());
}

TEST(CajaContenidoTest, ThePlaceholderDrawerGoesWhenTheTillOpens) {
  Caja c;
  c.Frame();
  EXPECT_TRUE(c.Objeto("CajonDummy")->activeSelf());
  // No frame runs between the signal and the check, so the drawer must go during `Raise`.
  Cajonde100::todosBilletesEnCaja.Raise();
  EXPECT_FALSE(c.Objeto("CajonDummy")->activeSelf());
}

TEST(MuchaplataTest, FillsTheMoneyAndSaysSo) {
  // Set up before the button is pressed, so that it can count the event.
  Registro r;
  Caja c;
  auto* boton = c.w.CreateObject("Dinero")->AddComponent<muchaplata>();
  EXPECT_EQ(boton->dineroBarberPref, "dineroBarberShop12");
  boton->AumentarDinero();
  // The default of 0 makes a missing entry fail the check.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("dineroBarberShop12", 0), 99999999);
  EXPECT_EQ(r.Cuantos("muchaplata.Money"), 1u);
}

// A bill's value is content: a scene that gets it wrong does not load, and says where.
TEST(DineroContenidoTest, ABadMoneyValueFailsTheLoadAndNamesThePlace) {
  const auto dir = std::filesystem::temp_directory_path() / "trimvale-dinero-test";
  std::filesystem::create_directories(dir / "scenes");
  // Each case pairs a JSON value with a word the error must contain: text in place of a number, a
  // bare number, an unknown key, and 10000000000, which is above the 32-bit limit of 2147483647.
  const std::pair<const char*, const char*> casos[] = {
      {R"({"valor": "diez"})", "valor"},
      {R"(10)", "money value"},
      {R"({"valor": 10, "moneda": "peso"})", "moneda"},
      {R"({"valor": 10000000000})", "32-bit"},
  };
  // Component types must be registered before a scene names them, or the load could fail on
  // "BilleteVuelto" rather than on its value.
  app::RegisterAllComponents();
  for (auto [valor, dice] : casos) {
    {
      // The inner block closes the stream, so the whole file is on disk before the store reads it.
      std::ofstream f(dir / "scenes" / "s.json");
      f << R"({"name": "s", "objects": [{"name": "B", "components": [{"type": "BilleteVuelto", "denominacion": )"
        << valor << "}]}]}";
    }
    eng::World w;
    eng::ContentStore store(dir);
    store.Attach(w);
    try {
      store.BuildSceneFile(w, "scenes/s.json");
      // A load that does not throw would otherwise pass unnoticed.
      ADD_FAILURE() << valor << " loaded";
    } catch (const eng::ContentError& e) {
      // The place is a path into the JSON with indexes from 0: first object, first component, its
      // `denominacion`. It is the same in every case, even when only an inner key is wrong.
      EXPECT_EQ(e.where(), "/objects/0/components/0/denominacion") << valor;
      EXPECT_NE(e.expected().find(dice), std::string::npos) << valor << ": " << e.expected();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
