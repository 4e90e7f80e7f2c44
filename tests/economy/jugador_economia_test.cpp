// The built-in player in the economy's scenes, run by the scenario runner: a rich store buys
// every barbershop level, and the hub's claimable milestones are claimed by touch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <sstream>

#include "app/autoplay.h"
#include "app/bot/level_bot.h"
#include "app/scenario.h"
#include "economy/plata.h"
#include "economia_test_support.h"
#include "engine/prefs/sqlite_store.h"
#include "platform/shared_instance.h"
#include "services/ads_manager.h"

namespace {

using nlohmann::json;

// Runs a scenario in this process and returns its closing record, the line whose kind is "end",
// which holds the last scene and the stored values. The full output goes to `salida` for tests
// that look at events along the way. The output is one JSON object per line, and a line that does
// not parse throws. With no closing record the result is null.
json Correr(const std::string& texto, std::string& salida) {
  app::InstallStagePlayers();
  const json escenario = json::parse(texto);
  std::ostringstream out, err;
  const int rc = app::RunScenario(escenario, "economia.json", {}, out, err);
  // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_EQ(rc, 0) << err.str() << out.str();
  salida = out.str();
  std::istringstream in(salida);
  json fin;
  for (std::string line; std::getline(in, line);)
    if (auto l = json::parse(line); l["kind"] == "end") fin = l;
  return fin;
}

TEST(JugadorDeMejoras, AHundredThousandBuysAllTwentyOneLevels) {
  std::string salida;
  const json fin = Correr(R"({"start_scene": 2, "prefs": {"dineroBarberShop12": 100000},
      "steps": [{"wait": 0.2}, {"autoplay_stage": true, "timeout": 200}]})", salida);
  // The price table is read through the current content store, so one must be set while the prices
  // are summed.
  economia_test::ConDatos datos;
  const auto& precios = plata::PreciosDeLeveo();
  // The expected cost comes from the game's own table, so new prices do not break the test; the
  // table needs at least 21 entries.
  const int suma = std::accumulate(precios.begin(), precios.begin() + 21, 0);
  EXPECT_EQ(fin["scene"], 1) << "back in the hub";
  EXPECT_EQ(fin["prefs"]["nivelUpGrade12"], 21);
  EXPECT_EQ(fin["prefs"]["barberosGenerados12"], 5);
  EXPECT_EQ(fin["prefs"]["dineroBarberShop12"], 100000 - suma);
  // Each level-up went through the button on screen, one at a time.
  size_t compras = 0;
  // Each search starts one character past the last hit, so every occurrence is counted once.
  for (size_t p = salida.find("NivelBarberia.SubioNivelBarberia"); p != std::string::npos;
       p = salida.find("NivelBarberia.SubioNivelBarberia", p + 1))
    ++compras;
  EXPECT_EQ(compras, 21u);
}

TEST(JugadorDeMejoras, InTheHubClaimsTheMilestonesThenBuysWhatTheMoneyAllows) {
  std::string salida;
  const json fin = Correr(R"({"start_scene": 1, "prefs": {"cantidadDeClientes": 12, "sePuedeSubirBarberia12": 1},
      "steps": [{"wait": 0.2}, {"autoplay_stage": true, "timeout": 120}]})", salida);
  // 200 + 3 × 300 + 400 = 1500, then levels 1 to 6 (100 + 150 + ... + 350 = 1350).
  EXPECT_EQ(fin["prefs"]["reompensa1"], 300);
  EXPECT_EQ(fin["prefs"]["esperando"], 1);
  EXPECT_EQ(fin["prefs"]["nivelUpGrade12"], 6);
  EXPECT_EQ(fin["prefs"]["dineroBarberShop12"], 1500 - 1350);
  EXPECT_NE(salida.find(R"("kind":"ad")"), std::string::npos) << "the tripled claim watched a video";
}

}  // namespace

namespace {

TEST(JugadorDeMejoras, AutoplayClaimsAndBuysInTheHubBeforeTheLevel) {
  char plantilla[] = "/tmp/trimvale-economia-XXXXXX";
  // mkdtemp fills in the X's in place, which is why the template is a writable array. Each run
  // gets a folder of its own.
  const std::filesystem::path carpeta = mkdtemp(plantilla);
  {
    // The inner block closes this store before autoplay opens the same folder.
    eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
    abierto.store->SetInt("dineroBarberShop12", 200);
    abierto.store->SetInt("cantidadDeClientes", 4);
    abierto.store->SetInt("sePuedeSubirBarberia12", 1);
  }
  // The shared instance outlives a test, so one left by an earlier test is dropped first.
  eng::SharedInstance<AdsManager>::Reset();
  app::GameConfig cfg;
  cfg.dataDir = carpeta;
  std::ostringstream out, err;
  // The money runs 200 + 200 = 400, then 400 - 100 = 300 and 300 - 150 = 150, and the output must
  // show these lines in this order ahead of the level.
  ASSERT_EQ(app::RunAutoplay(cfg, 1, out, err), 0) << err.str() << out.str();
  // 200 + the first milestone's 200, then levels 1 and 2 (100 + 150) before the level starts.
  EXPECT_THAT(out.str(), ::testing::HasSubstr("Customer reward 1 claimed; money 400.\n"
                                              "Barbershop level 1 bought for 100; money 300.\n"
                                              "Barbershop level 2 bought for 150; money 150.\n"
                                              "Level 1: scenes 3-5"));
  // Opening the file afresh proves that the claim and the purchases reached the disk, not just the
  // running game's memory.
  eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
  EXPECT_EQ(abierto.store->GetInt("nivelUpGrade12", 0), 2);
  EXPECT_EQ(abierto.store->GetInt("recompensaBarberShop1", 0), 4);
  // The database is closed before its folder is deleted.
  abierto.store.reset();
  std::filesystem::remove_all(carpeta);
}

}  // namespace
