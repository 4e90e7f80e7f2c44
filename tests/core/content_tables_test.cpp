// The game's own tables as content: the level table checked at start as precisely as a scene,
// and the first level's three scenes following whatever its row says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game.h"
#include "tests/support/contenido_roto.h"
#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "cashier/cajonde100.h"
#include "cashier/mostrar_precio.h"
#include "cashier/vuelto.h"
#include "engine/content/content_store.h"
#include "flow/escena_pendiente.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/generador_de_cabello.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "tests/cashier/caja_test_support.h"
#include "tests/support/copia_contenido.h"

namespace {

// A copy of the game's content whose level table a test rewrites.
class TablasTest : public ::testing::Test {
 protected:
  // Every test gets its own copy, so rewriting the table or deleting a template touches neither
  // the real content nor another test.
  void SetUp() override {
    app::RegisterAllComponents();
    root_ = test_support::CarpetaDelTest("trimvale-tables-");
    test_support::CopiarContenido(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // Takes the rows as a complete JSON array, brackets included: "[7]" becomes {"levels": [7]}. The
  // stream closes within the statement, so a store made next reads the finished file.
  void Niveles(const std::string& rows) { std::ofstream(root_ / "data/levels.json") << R"({"levels": )" << rows << "}"; }
  std::filesystem::path root_;
};

// The customer's look every level scene dresses its customer in.
#define LOOK R"("look": {"skin": "tan", "hair": "black", "style": "afro", "cut": "fade", "beard": "none", "clothes": "teal", "extra": "none"})"
// One playable row without its outer braces, so that tests can splice it. Its numbers agree: a
// bill of 100 for a price of 70 leaves 30, which the till can pay as 10 and 20. Tests search this
// text literally, so a change in spelling or spacing here breaks their replacements.
constexpr const char* kFila =
    R"("level": 1, "intro": 3, "grooming": 4, "cashier": 5, "tools": ["Maquina"], "hairs": 300, "beard": 0,
       "price": 70, "customerBills": [100], "changeBills": [10, 10, 10, 20, 20, 50], "changeDue": 30, )" LOOK;

TEST_F(TablasTest, ABrokenLevelTableStopsTheStartNamingTheRowAndTheKey) {
  const std::string fila = kFila;
  // Swaps the first occurrence of a piece of the row and wraps the result as a one-row table. The
  // piece must be in the row: otherwise find gives npos and replace throws out_of_range.
  auto con = [&](const std::string& from, const std::string& to) {
    std::string f = fila;
    f.replace(f.find(from), from.size(), to);
    return "[{" + f + "}]";
  };
  struct Case {
    const char* label;
    std::string rows;
    const char* where;
    const char* expected;
  };
  // For the scene in two rows, substr(2) drops the leading "[{" of the second table, so the pieces
  // join as one array of two rows. The second row changes just its level number, so its scenes 3,
  // 4 and 5 clash with row 0.
  const Case cases[] = {
      {"a text for a number", con("\"price\": 70", "\"price\": \"setenta\""), "/levels/0/price", "an integer"},
      {"an unknown key", con("\"price\"", "\"pric\""), "/levels/0/pric", "one of the level row keys"},
      {"a bill of the wrong type", con("[10, 10, 10, 20, 20, 50]", "[10, \"20\"]"), "/levels/0/changeBills/1",
       "an integer"},
      {"a bill worth nothing", con("[100]", "[0]"), "/levels/0/customerBills/0", "worth more than 0"},
      {"negative hairs", con("\"hairs\": 300", "\"hairs\": -5"), "/levels/0/hairs", "0 or more"},
      {"no cashier scene", con(", \"cashier\": 5", ""), "/levels/0", "a \"cashier\" in every level row"},
      {"a scene outside the plan", con("\"cashier\": 5", "\"cashier\": 500"), "/levels/0", "500 is not one"},
      {"a scene in two rows", "[{" + fila + "}, {" + con("\"level\": 1", "\"level\": 2").substr(2), "/levels/1",
       "also in row 0"},
      {"a row that is not an object", "[7]", "/levels/0", "a level row"},
      {"an empty tool name", con("[\"Maquina\"]", "[\"\"]"), "/levels/0/tools/0", "a tool name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Niveles(c.rows);
    test_support::EsperarErrorDeContenido(root_, "data/levels.json", c.where, c.expected);
  }
  // The programs refuse to start on it, with the bad-content exit code.
  Niveles(con("\"price\": 70", "\"price\": 70.5"));
  test_support::EsperarArranqueRechazado(root_, "data/levels.json: at /levels/0/price");
}

// Hairs, price and bills differ from kFila here, so a scene with fixed numbers would be noticed.
// The customer pays 50 + 50 for 90 and is owed 10. The build indexes 5, 4 and 3 are the row's
// cashier, grooming and intro scenes, each built in a scope of its own so that one is gone before
// the next is made.
TEST_F(TablasTest, TheFirstLevelsScenesFollowTheirRow) {
  Niveles(R"([{"level": 1, "intro": 3, "grooming": 4, "cashier": 5, "tools": ["Maquina"], "hairs": 40,
               "price": 90, "customerBills": [50, 50], "changeBills": [10, 20, 20, 50, 50], "changeDue": 10, )" LOOK "}]");
  {
    caja_test::Escena caja(5, root_);
    std::vector<std::pair<std::string, int>> vuelto, cliente;
    for (eng::GameObject* g : caja.w.AllObjects(true)) {
      if (auto* b = g->GetComponent<BilleteVuelto>()) vuelto.emplace_back(g->name, b->valor);
      // Every customer bill must have its denominacion set, because it is read through without a
      // test.
      if (auto* b = g->GetComponent<Billete>()) cliente.emplace_back(g->name, b->denominacion->valor);
    }
    // Sorting by name frees the comparison from the order in which the world lists its objects.
    std::sort(vuelto.begin(), vuelto.end());
    std::sort(cliente.begin(), cliente.end());
    using P = std::vector<std::pair<std::string, int>>;
    // A value that occurs once is named by the value alone, Billete10; repeated values are
    // numbered from 1, Billete20_1 and Billete20_2.
    EXPECT_EQ(vuelto, (P{{"Billete10", 10}, {"Billete20_1", 20}, {"Billete20_2", 20}, {"Billete50_1", 50},
                         {"Billete50_2", 50}}));
    EXPECT_EQ(cliente, (P{{"Billete50_1", 50}, {"Billete50_2", 50}}));
    EXPECT_EQ(caja.Primero<Cajonde100>()->billetesPagados, 2);
    EXPECT_EQ(caja.Primero<Vuelto>()->vueltoADar, 10);
    // Each bill's picture shows its own value; the tutorial says what the customer pays.
    eng::GameObject* veinte = caja.w.Find("DineroVuelto", true)->transform()->Find("Billete20_2/Dibujo")->gameObject();
    EXPECT_EQ(veinte->GetComponent<eng::SpriteRenderer>()->label, "20");
    eng::GameObject* texto = caja.w.Find("CanvasTutorial", true)->transform()->Find("PanelUno/Texto")->gameObject();
    // The 100 is the sum of the two bills, not the price of 90.
    EXPECT_EQ(texto->GetComponent<eng::Text>()->text, "The customer pays with $ 100");
  }
  {
    caja_test::Escena aseo(4, root_);
    eng::GameObject* cabello = aseo.w.Find("Cliente", true)->transform()->Find("Cabeza/Cabello")->gameObject();
    // One child object per hair in the row.
    EXPECT_EQ(cabello->transform()->childCount(), 40);
    auto* secuencia = aseo.Primero<CambiarDeHerramienta>();
    // Stops the test on a wrong size, since the next line reads the first element.
    ASSERT_EQ(secuencia->Herramientas.size(), 1u);
    EXPECT_EQ(secuencia->Herramientas[0]->name, "Maquina");
  }
  {
    caja_test::Escena intro(3, root_);
    EXPECT_EQ(intro.Primero<MostrarPrecio>()->max, 90);
  }
}


TEST_F(TablasTest, AHairCountPastTheGrowersLimitIsRefusedWhereTheSceneReadsIt) {
  std::string fila = kFila;
  // 12 is the length of the text being replaced. The new count still fits an int and is not
  // negative, so the row itself is accepted and the refusal comes from the grower's limit of
  // 10000.
  fila.replace(fila.find("\"hairs\": 300"), 12, "\"hairs\": 33554432");
  Niveles("[{" + fila + "}]");
  eng::ContentStore store(root_);
  store.LoadBuildList();
  try {
    store.CheckAll();
    // The try block is used instead of EXPECT_THROW because the parts of the error are examined;
    // getting here means nothing was thrown.
    ADD_FAILURE() << "checked without an error";
  } catch (const eng::ContentError& e) {
    // The error points to the scene that uses the value, not to the table that holds it.
    EXPECT_EQ(e.file(), "scenes/level_grooming.json");
    // The scene gives the count to the customer template's hair grower.
    EXPECT_NE(e.where().find("/GeneradorDeCabello/cantidad"), std::string::npos) << e.what();
    // The message shows the expression as written and the value it gave, which leads back to the
    // row.
    EXPECT_NE(e.expected().find("a hair count from 0 to 10000 (\"$level.hairs\" is 33554432)"), std::string::npos)
        << e.what();
  }
}

TEST_F(TablasTest, ARowTheGameCannotPlayStopsTheStartNamingTheRowAndTheField) {
  // To add a key, the cases replace "hairs" with the new key followed by "hairs", so the old count
  // stays attached to its own key.
  auto con = [](const std::string& from, const std::string& to) {
    std::string f = kFila;
    f.replace(f.find(from), from.size(), to);
    return "[{" + f + "}]";
  };
  struct Case {
    const char* label;
    std::string rows;
    const char* where;
    const char* expected;
  };
  // These rows are well formed but do not add up as a game. With 20, 20 and 50 no sum gives 30;
  // 100 paid for 70 leaves 30, so a changeDue of 40 is refused; and one bill of 100 cannot pay
  // 170. The razor case keeps the beard at 0, so that tool would have nothing to cut.
  const Case cases[] = {
      {"an unknown tool", con("[\"Maquina\"]", "[\"Maquina\", \"Secador\"]"), "/levels/0/tools/1",
       "a tool name, one of: Maquina, Crema"},
      {"a planned sequence beside the played one", con("\"hairs\"", "\"plannedTools\": [\"Pinza\"], \"hairs\""),
       "/levels/0/plannedTools", "one of the level row keys"},
      {"more eyebrow hairs to pluck than the eyebrows have", con("\"hairs\"", "\"tweezers\": 9, \"hairs\""),
       "/levels/0/tweezers", "eyebrow hairs to pluck from 1 to 8 (not 9)"},
      {"no eyebrow hair to pluck", con("\"hairs\"", "\"tweezers\": 0, \"hairs\""), "/levels/0/tweezers",
       "from 1 to 8"},
      {"a spray that is done before it starts", con("\"hairs\"", "\"sprayGoal\": 0, \"hairs\""),
       "/levels/0/sprayGoal", "a painted share in per cent from 1 to 100"},
      {"a red can for hair", con("\"hairs\"", "\"paintColor\": 2, \"hairs\""), "/levels/0/paintColor",
       "a colour that dyes hair"},
      {"a colour the can does not have", con("\"hairs\"", "\"paintColor\": 7, \"hairs\""), "/levels/0/paintColor",
       "0 green, 1 magenta or 3 blue (not 7)"},
      {"a mask that leaves the whole face out", con("\"hairs\"", "\"maskLeaveOut\": 4096, \"hairs\""),
       "/levels/0/maskLeaveOut", "face texels left out from 0 to 4095"},
      {"a tool number of the wrong type", con("\"hairs\"", "\"tweezers\": \"six\", \"hairs\""),
       "/levels/0/tweezers", "an integer"},
      {"a razor with no beard", con("[\"Maquina\"]", "[\"Maquina\", \"Navaja\"]"), "/levels/0/beard",
       "a beard of at least one piece"},
      {"no tool at all", con("[\"Maquina\"]", "[]"), "/levels/0/tools", "at least one tool"},
      {"change the till cannot make", con("[10, 10, 10, 20, 20, 50]", "[20, 20, 50]"), "/levels/0/changeDue",
       "30 cannot be made"},
      {"change that is not what the customer overpays", con("\"changeDue\": 30", "\"changeDue\": 40"),
       "/levels/0/changeDue", "the bills paid minus the price, 30"},
      {"bills short of the price", con("\"price\": 70", "\"price\": 170"), "/levels/0/customerBills",
       "bills that pay the price of 170"},
      {"a negative beard count", con("\"beard\": 0", "\"beard\": -1"), "/levels/0/beard", "0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Niveles(c.rows);
    test_support::EsperarErrorDeContenido(root_, "data/levels.json", c.where, c.expected);
  }
}

TEST_F(TablasTest, ALevelSceneNoRowDescribesIsThePlaceholderAndSaysSo) {
  Niveles("[{" + std::string(kFila) + "}]");  // level 1 only
  {
    // Index 6 is in no row, because the only row names scenes 3, 4 and 5.
    caja_test::Escena segunda(6, root_);
    EXPECT_NE(segunda.Primero<EscenaPendiente>(), nullptr);
    EXPECT_EQ(segunda.Primero<CambiarDeHerramienta>(), nullptr);
    EXPECT_THAT(segunda.logs,
                ::testing::Contains("Scene 6 (Level 2 intro) is not built yet: no level row describes it"));
  }
  {
    // The counterpart: scene 3 is in the row, so it must not turn into the placeholder.
    caja_test::Escena primera(3, root_);
    EXPECT_EQ(primera.Primero<EscenaPendiente>(), nullptr);
  }
}

TEST_F(TablasTest, AToolStepIsTheTemplateNamedAfterTheToolAndReachesTheScenesObjects) {
  // Its step template not there (yet): the grooming scene says which template is missing.
  std::string fila = kFila;
  // 11 is the length of ["Maquina"] with its brackets and quotes. The tool Pinza leads the scene
  // to the template Grooming/PasoPinza.
  fila.replace(fila.find("[\"Maquina\"]"), 11, "[\"Maquina\", \"Pinza\"]");
  std::filesystem::remove(root_ / "templates/Grooming/PasoPinza.json");
  Niveles("[{" + fila + "}]");
  eng::ContentStore store(root_);
  store.LoadBuildList();
  try {
    store.CheckAll();
    ADD_FAILURE() << "checked without an error";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "scenes/level_grooming.json");
    EXPECT_NE(e.expected().find("there is no template \"Grooming/PasoPinza\""), std::string::npos) << e.what();
  }
  // A step that names a scene object the scene does not have.
  std::ofstream(root_ / "templates/Grooming/PasoPinza.json")
      << R"({"name": "Pinza", "components": [{"type": "AfeitarMaquina", "Cabello": "/Cliente/Peluca"}]})";
  try {
    // The same store checks again after the file was written, so the earlier failure to find this
    // template must not stick.
    store.CheckAll();
    ADD_FAILURE() << "checked without an error";
  } catch (const eng::ContentError& e) {
    // Now the template is to blame, since the path that leads nowhere is written in it.
    EXPECT_EQ(e.file(), "templates/Grooming/PasoPinza.json");
    EXPECT_NE(e.expected().find("\"/Cliente/Peluca\" is none there"), std::string::npos) << e.what();
  }
}

}  // namespace
