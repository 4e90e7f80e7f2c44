// The hub's offline earnings and daily wait against a clock that jumps, goes back or changes
// zone, played through the scenario runner (two runs on one store are two launches).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bot/level_bot.h"
#include "app/scenario.h"

namespace {

using nlohmann::json;

struct Corrida {
  int rc = 0;
  std::vector<json> lineas;
  std::string err;

  int Eventos(const std::string& nombre) const {
    int n = 0;
    for (auto& l : lineas) n += l["kind"] == "event" && l["name"] == nombre;
    return n;
  }
  const json& Fin() const { return lineas.back(); }
  int Pref(const char* k) const { return Fin()["prefs"].value(k, 0); }
};

Corrida Correr(const std::string& texto, const std::filesystem::path& carpeta = {}) {
  std::ostringstream out, err;
  Corrida c;
  app::ScenarioOptions o;
  o.dataDir = carpeta;
  c.rc = app::RunScenario(json::parse(texto), "reloj.json", o, out, err);
  c.err = err.str();
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) c.lineas.push_back(json::parse(l));
  return c;
}

// Leaves the hub for `fuera` seconds of wall clock and comes back; then takes the video.
std::string Ausencia(const std::string& reloj, double fuera, int nivel) {
  return R"({"start_scene": 1, "clock": )" + reloj + R"(, "prefs": {"nivelUpGrade12": )" + std::to_string(nivel) +
         R"(}, "steps": [{"wait": 0.2}, {"focus": false}, {"advance_clock": )" + std::to_string(fuera) +
         R"(}, {"focus": true}, {"wait": 0.5}, {"call": "CuadroRecompensa.CobrarRecompensa"}, {"wait": 0.2}]})";
}

TEST(ClockScenario, OfflineEarningsNeverNegativeNorAboveTheCap) {
  struct Caso {
    const char* nombre;
    const char* reloj;
    double fuera;
    int paneles;
    int dinero;
  };
  for (const Caso& c : {Caso{"back an hour", R"({"local": "2026-03-01T10:00:00", "utc_offset_minutes": 0})", -3600, 0, 0},
                        Caso{"forward ten years", R"({"local": "2026-03-01T10:00:00", "utc_offset_minutes": 840})",
                             10 * 365.25 * 86400, 1, 5 * 2400},
                        Caso{"far west, two minutes", R"({"local": "2026-03-01T10:00:00", "utc_offset_minutes": -720})",
                             120, 1, 5 * 40}}) {
    SCOPED_TRACE(c.nombre);
    const Corrida r = Correr(Ausencia(c.reloj, c.fuera, 0));
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.Eventos("RecompensasOffline.OnPopUp"), c.paneles);
    EXPECT_EQ(r.Pref("dineroBarberShop12"), c.dinero);
  }
}

TEST(ClockScenario, AMomentSavedInOneZoneIsTrueTimeInAnother) {
  char plantilla[] = "/tmp/trimvale-reloj-XXXXXX";
  const std::filesystem::path carpeta = mkdtemp(plantilla);
  // Leaves the game at 23:00 in UTC+14 ...
  Corrida a = Correr(R"({"start_scene": 1, "clock": {"local": "2026-03-01T23:00:00", "utc_offset_minutes": 840},
      "steps": [{"wait": 0.1}, {"focus": false}]})",
                     carpeta);
  ASSERT_EQ(a.rc, 0) << a.err;
  // ... and launches it again five minutes later in UTC-12, where it is 26 hours earlier on the
  // clock: the launch itself is the return.
  Corrida b = Correr(R"({"start_scene": 1, "clock": {"local": "2026-02-28T21:05:00", "utc_offset_minutes": -720},
      "prefs": {"nivelUpGrade12": 2},
      "steps": [{"wait": 0.5}, {"call": "CuadroRecompensa.CobrarRecompensa"}, {"wait": 0.2}]})",
                     carpeta);
  std::filesystem::remove_all(carpeta);
  ASSERT_EQ(b.rc, 0) << b.err;
  ASSERT_EQ(b.Eventos("RecompensasOffline.OnPopUp"), 1);
  for (auto& l : b.lineas) {
    if (l["kind"] == "event" && l["name"] == "RecompensasOffline.OnPopUp") {
      EXPECT_NEAR(l["args"][0].get<double>(), 5.0, 0.05);
    }
  }
  EXPECT_NEAR(b.Pref("dineroBarberShop12"), 5 * 5 * 40, 5 * 40 * 0.05);
}

}  // namespace

namespace {

int Aperturas(const Corrida& c) {
  int n = 0;
  for (auto& l : c.lineas) n += l["kind"] == "analytics" && l.dump().find("Notifications:Open") != std::string::npos;
  return n;
}

TEST(ClockScenario, ALaunchAfterTheReminderFellDueIsOpenedFromIt) {
  char plantilla[] = "/tmp/trimvale-aviso-XXXXXX";
  const std::filesystem::path carpeta = mkdtemp(plantilla);
  auto salir = [&](const char* hora) {
    return Correr(std::string(R"({"start_scene": 1, "clock": {"local": ")") + hora +
                      R"("}, "steps": [{"wait": 0.1}, {"focus": false}]})",
                  carpeta);
  };
  Corrida a = salir("2026-03-01T10:00:00");
  ASSERT_EQ(a.rc, 0) << a.err;
  EXPECT_EQ(Aperturas(a), 0);
  EXPECT_TRUE(std::filesystem::exists(carpeta / "notifications.json"));
  Corrida pronto = salir("2026-03-01T15:59:00");  // back before the reminder: nothing
  EXPECT_EQ(Aperturas(pronto), 0);
  Corrida tarde = salir("2026-03-01T22:00:00");  // six hours after the last leave
  EXPECT_EQ(Aperturas(tarde), 1);
  std::ofstream(carpeta / "notifications.json") << "{\"pending\": 7}";  // a damaged file is no reminder
  Corrida rota = Correr(R"({"start_scene": 1, "clock": {"local": "2030-01-01T00:00:00"}, "steps": [{"wait": 0.1}]})",
                        carpeta);
  EXPECT_EQ(rota.rc, 0) << rota.err;
  EXPECT_EQ(Aperturas(rota), 0);
  std::filesystem::remove_all(carpeta);

  Corrida dicho = Correr(R"({"start_scene": 1, "notification": "Notif", "steps": [{"wait": 0.1}]})");
  EXPECT_EQ(Aperturas(dicho), 1);
}

}  // namespace

namespace {

// Three level-1 plays that each show a key (the seed decides it), the chest room the third one
// leads to, and the hub again.
TEST(RewardsScenario, ThreeLevelsWithAKeyThenTheChestRoomThenTheHub) {
  app::InstallStagePlayers();
  std::ostringstream out, err;
  const int rc = app::RunScenarioFile(std::filesystem::path(TRIMVALE_SOURCE_DIR) /
                                          "tests/rewards/escenarios/tres_llaves_y_cofres.json",
                                      {}, out, err);
  ASSERT_EQ(rc, 0) << err.str();
  Corrida c;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) c.lineas.push_back(json::parse(l));
  EXPECT_EQ(c.Eventos("LlaveGameplay.OnAgarrarLlave"), 3);
  std::vector<int> escenas;
  for (auto& l : c.lineas)
    if (l["kind"] == "scene") escenas.push_back(l["index"].get<int>());
  ASSERT_GE(escenas.size(), 3u);
  EXPECT_EQ(escenas[escenas.size() - 2], 60);
  EXPECT_EQ(escenas.back(), 1);
  EXPECT_EQ(c.Eventos("RecompensaCofres.OnRecompensaCobrada"), 6) << "three chests, the refill, three more";
  EXPECT_EQ(c.Pref("llaves"), 0);
  EXPECT_EQ(c.Fin()["scene"], 1);
}

}  // namespace
