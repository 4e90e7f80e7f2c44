// Every level of the table: its three scenes load with what the game expects of them, and the
// built-in player finishes it from a store set to just before it; then the whole game in one run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/bot/level_bot.h"
#include "app/scenario.h"
#include "camera/boton_camara.h"
#include "cashier/billete_vuelto.h"
#include "cashier/vuelto.h"
#include "engine/content/content_store.h"
#include "engine/prefs/sqlite_store.h"
#include "flow/boton_start.h"
#include "flow/intro_prefab_loader.h"
#include "flow/restart.h"
#include "grooming/afeitar_maquina.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/controller.h"
#include "platform/shared_instance.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "tests/cashier/caja_test_support.h"
#include "tests/support/copia_contenido.h"

namespace {

struct Nivel {
  int level = 0, intro = 0, grooming = 0, cashier = 0;
  std::vector<std::string> tools;
  int changeDue = 0;
  bool vip() const { return intro > 60; }
};

// The game's own table, read as the file stands (the parameters exist before any world does).
std::vector<Nivel> Tabla() {
  std::ifstream in(eng::ContentStore::DefaultRoot() / "data/levels.json");
  const nlohmann::json t = nlohmann::json::parse(in);
  std::vector<Nivel> out;
  for (const auto& r : t["levels"])
    out.push_back({r["level"].get<int>(), r["intro"].get<int>(), r["grooming"].get<int>(), r["cashier"].get<int>(),
                   r["tools"].get<std::vector<std::string>>(), r["changeDue"].get<int>()});
  return out;
}

std::string Nombre(const ::testing::TestParamInfo<Nivel>& i) {
  return i.param.vip() ? fmt::format("Vip{}", (i.param.intro - 61) / 3 + 1) : fmt::format("Nivel{}", i.param.level);
}

bool Llama(eng::Button* b, std::string_view handler) {
  for (const eng::HandlerCall& c : b->onClick)
    if (c.type == "BotonStart" && c.handler == handler) return true;
  return false;
}

eng::Button* BotonQueLlama(caja_test::Escena& e, std::string_view handler) {
  for (eng::GameObject* g : e.w.AllObjects(true))
    if (auto* b = g->GetComponent<eng::Button>(); b && Llama(b, handler)) return b;
  return nullptr;
}

// Can `due` be made from some of `bills`, each used once?
bool SeHace(int due, const std::vector<int>& bills, size_t from = 0) {
  if (due == 0) return true;
  for (size_t i = from; i < bills.size(); ++i)
    if (bills[i] <= due && SeHace(due - bills[i], bills, i + 1)) return true;
  return false;
}

std::filesystem::path CarpetaNueva() {
  char plantilla[] = "/tmp/trimvale-levels-XXXXXX";
  return mkdtemp(plantilla);
}

class NivelTest : public ::testing::TestWithParam<Nivel> {};

TEST_P(NivelTest, ItsScenesLoadWithWhatTheGameExpectsOfThem) {
  const Nivel& n = GetParam();
  {
    caja_test::Escena intro(n.intro);
    EXPECT_NE(intro.Primero<IntroPrefabLoader>(), nullptr);
    EXPECT_NE(intro.Primero<BotonStart>(), nullptr);
    // A VIP customer is started through a video and may be turned away; a normal one neither.
    EXPECT_EQ(BotonQueLlama(intro, "ComenzarVip") != nullptr, n.vip());
    EXPECT_EQ(BotonQueLlama(intro, "GoAway") != nullptr, n.vip());
    EXPECT_EQ(BotonQueLlama(intro, "Comenzar") != nullptr, !n.vip());
    for (const std::string& t : n.tools) EXPECT_NE(intro.w.Find("Icono" + t, true), nullptr) << t;
  }
  {
    caja_test::Escena aseo(n.grooming);
    EXPECT_NE(aseo.Primero<Controller>(), nullptr);
    EXPECT_NE(aseo.Primero<BotonCamara>(), nullptr) << "the photo moment";
    auto* secuencia = aseo.Primero<CambiarDeHerramienta>();
    ASSERT_NE(secuencia, nullptr);
    std::vector<std::string> pasos;
    for (auto& h : secuencia->Herramientas) pasos.push_back(h ? h->name : "(nothing)");
    // One step per tool; the face mask is followed by its peel.
    std::vector<std::string> esperados;
    for (const std::string& t : n.tools) {
      esperados.push_back(t);
      if (t == "Mascarilla") esperados.push_back("Mascara");
    }
    EXPECT_EQ(pasos, esperados);
    // The clipper's step, a template, still cuts this scene's own hair.
    if (auto* maquina = aseo.Primero<AfeitarMaquina>()) {
      eng::GameObject* cabello = aseo.w.Find("Cliente", true)->transform()->Find("Cabeza/Cabello")->gameObject();
      EXPECT_EQ(maquina->Cabello.get(), cabello);
      EXPECT_NE(maquina->relleno.get(), nullptr);
    }
  }
  {
    caja_test::Escena caja(n.cashier);
    EXPECT_NE(caja.Primero<Restart>(), nullptr);
    auto* bandeja = caja.Primero<Vuelto>();
    ASSERT_NE(bandeja, nullptr) << "the cashier stage";
    EXPECT_EQ(bandeja->vueltoADar, n.changeDue);
    std::vector<int> enCaja;
    for (eng::GameObject* g : caja.w.AllObjects(true))
      if (auto* b = g->GetComponent<BilleteVuelto>()) enCaja.push_back(b->valor);
    EXPECT_TRUE(SeHace(n.changeDue, enCaja)) << "the till's bills cannot make " << n.changeDue;
  }
}

TEST_P(NivelTest, TheBuiltInPlayerFinishesItFromAStoreSetJustBeforeIt) {
  const Nivel& n = GetParam();
  const std::filesystem::path carpeta = CarpetaNueva();
  {
    eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
    ASSERT_TRUE(abierto.store);
    if (n.vip()) {
      // Four levels played: the hub picks the next VIP level.
      abierto.store->SetInt("Nivelespasados", 4);
      abierto.store->SetInt("nivelVIP", n.intro == 61 ? 0 : n.intro - 3);
    } else {
      abierto.store->SetInt("ultimoNivelJugado", n.intro == 3 ? 0 : n.intro - 1);
    }
  }
  eng::SharedInstance<AdsManager>::Reset();
  app::GameConfig cfg;
  cfg.dataDir = carpeta;
  std::ostringstream out, err;
  ASSERT_EQ(app::RunAutoplay(cfg, 1, out, err), 0) << err.str() << out.str();
  EXPECT_THAT(out.str(), ::testing::HasSubstr(fmt::format("scenes {}-{} played", n.intro, n.cashier)));
  eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
  EXPECT_EQ(abierto.store->GetInt("cantidadDeClientes", 0), 1);
  if (n.vip()) {
    EXPECT_EQ(abierto.store->GetInt("nivelVIP", 0), n.intro);
    EXPECT_EQ(abierto.store->GetInt("ultimoNivelJugado", 0), 0) << "a VIP level is not a normal level's progress";
  } else {
    EXPECT_EQ(abierto.store->GetInt("ultimoNivelJugado", 0), n.cashier);
  }
  abierto.store.reset();
  std::filesystem::remove_all(carpeta);
}

INSTANTIATE_TEST_SUITE_P(Tabla, NivelTest, ::testing::ValuesIn(Tabla()), Nombre);

TEST(JuegoEntero, FourLevelsInARowPlayAllSevenTools) {
  // Levels 5 to 8: clipper, cream and razor; the paint can; the tweezers; the face mask and the spray.
  const std::filesystem::path carpeta = CarpetaNueva();
  {
    eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
    ASSERT_TRUE(abierto.store);
    abierto.store->SetInt("ultimoNivelJugado", 14);
  }
  eng::SharedInstance<AdsManager>::Reset();
  app::GameConfig cfg;
  cfg.dataDir = carpeta;
  std::ostringstream out, err;
  ASSERT_EQ(app::RunAutoplay(cfg, 4, out, err), 0) << err.str() << out.str();
  for (const char* linea : {"scenes 15-17 played", "tools Maquina > Crema > Navaja;", "scenes 18-20 played",
                            "tools Pintura;", "scenes 21-23 played", "tools Pinza;", "scenes 24-26 played",
                            "tools Mascarilla > Spray;"})
    EXPECT_THAT(out.str(), ::testing::HasSubstr(linea));
  eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
  EXPECT_EQ(abierto.store->GetInt("ultimoNivelJugado", 0), 26);
  abierto.store.reset();
  std::filesystem::remove_all(carpeta);
}

TEST(JuegoEntero, AClipperAfterTheCreamCutsTheCreamedBeardAsPreparedHair) {
  // No level of the game has the cream right before the clipper: a copy of the content whose
  // level 2 does.
  const std::filesystem::path carpeta = CarpetaNueva();
  const std::filesystem::path contenido = carpeta / "content";
  test_support::CopiarContenido(contenido);
  {
    std::ifstream in(contenido / "data/levels.json");
    nlohmann::json tabla = nlohmann::json::parse(in);
    tabla["levels"][1]["tools"] = {"Crema", "Maquina"};
    std::ofstream(contenido / "data/levels.json") << tabla.dump();
  }
  {
    eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
    ASSERT_TRUE(abierto.store);
    abierto.store->SetInt("ultimoNivelJugado", 5);
  }
  eng::SharedInstance<AdsManager>::Reset();
  app::GameConfig cfg;
  cfg.dataDir = carpeta;
  cfg.contentRoot = contenido;
  std::ostringstream out, err;
  ASSERT_EQ(app::RunAutoplay(cfg, 1, out, err), 0) << err.str() << out.str();
  EXPECT_THAT(out.str(), ::testing::HasSubstr("scenes 6-8 played"));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("tools Crema > Maquina;"));
  std::filesystem::remove_all(carpeta);
}

TEST(JuegoEntero, TheBuiltInPlayerPlaysEveryLevelInTheHubsOrderFromAFreshStore) {
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers a short game: four levels, the first VIP level, one more.
  const int niveles = 6;
#else
  // Five rounds of four levels and a VIP level: every normal level, level 1 again, every VIP level.
  const int niveles = 25;
#endif
  const std::filesystem::path carpeta = CarpetaNueva();
  eng::SharedInstance<AdsManager>::Reset();
  app::GameConfig cfg;
  cfg.dataDir = carpeta;
  std::ostringstream out, err;
  ASSERT_EQ(app::RunAutoplay(cfg, niveles, out, err), 0) << err.str() << out.str();
  EXPECT_THAT(out.str(), ::testing::HasSubstr("Level 5: scenes 61-63 played"));
  eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
  auto& s = *abierto.store;
  // Customer rewards claimed on the way start the customer count again; money is earned.
  EXPECT_GT(s.GetInt("cantidadDeClientes", 0), 0);
  EXPECT_GT(s.GetInt("dineroBarberShop12", 0), 0);
  if (niveles == 25) {
    EXPECT_THAT(out.str(), ::testing::HasSubstr("Level 19: scenes 48-50 played"));
    EXPECT_THAT(out.str(), ::testing::HasSubstr("Level 23: scenes 57-59 played"));
    EXPECT_THAT(out.str(), ::testing::HasSubstr("Level 24: scenes 3-5 played")) << "past the last level, the first";
    EXPECT_THAT(out.str(), ::testing::HasSubstr("Level 25: scenes 73-75 played"));
    EXPECT_EQ(s.GetInt("ultimoNivelJugado", 0), 5);
    EXPECT_EQ(s.GetInt("Nivelespasados", 0), 0);
    EXPECT_EQ(s.GetInt("nivelVIP", 0), 73);
  } else {
    EXPECT_EQ(s.GetInt("ultimoNivelJugado", 0), 17);
    EXPECT_EQ(s.GetInt("Nivelespasados", 0), 1);
    EXPECT_EQ(s.GetInt("nivelVIP", 0), 61);
  }
  abierto.store.reset();
  std::filesystem::remove_all(carpeta);
}

TEST(JuegoEntero, TheScenarioStepPlaysWholeLevelsFromTheHubAndTracesEveryScene) {
  app::InstallStagePlayers();
  eng::SharedInstance<AdsManager>::Reset();
  std::ostringstream out, err;
  const int rc = app::RunScenario(nlohmann::json::parse(R"({"start_scene": 1, "steps": [{"autoplay_levels": 5}]})"),
                                  "juego.json", {}, out, err);
  ASSERT_EQ(rc, 0) << err.str() << out.str();
  std::vector<int> escenas;
  nlohmann::json fin;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '{') continue;
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] == "end") fin = j;
    // Between levels the player may shop in the upgrade scene, and a level that found the third
    // key leads to the chest room first; only the levels' order counts here.
    if (j["kind"] != "scene") continue;
    const int i = j["index"].get<int>();
    if (i == 2 || i == 60 || (i == 1 && !escenas.empty() && escenas.back() == 1)) continue;
    escenas.push_back(i);
  }
  // Four levels, then the VIP level through its rewarded start, each back to the hub.
  std::vector<int> esperadas = {1, 3, 4, 5, 1, 6, 7, 8, 1, 9, 10, 11, 1, 12, 13, 14, 1, 61, 62, 63};
  if (fin["scene"] == 1) esperadas.push_back(1);
  EXPECT_EQ(escenas, esperadas) << out.str();
  EXPECT_TRUE(fin["scene"] == 1 || fin["scene"] == 60) << "the last level leads to the hub or the chest room";

  for (const char* mal : {R"({"autoplay_levels": 0})", R"({"autoplay_levels": "3"})",
                          R"({"autoplay_levels": 2, "timeout": "mucho"})"}) {
    std::ostringstream o, e;
    const std::string escenario = std::string(R"({"start_scene": 1, "steps": [)") + mal + "]}";
    EXPECT_EQ(app::RunScenario(nlohmann::json::parse(escenario), "mal.json", {}, o, e), 2) << mal << e.str();
  }
}

}  // namespace
