// The built-in player through the end of several levels from a fresh store: the multiplier
// behind videos that pay and videos that do not, the unlock panel after every level, the first
// clipper model claimed at the fifth, and a model owned in the hub equipped before the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/bot/level_bot.h"
#include "app/game.h"
#include "engine/services/services.h"
#include "platform/log.h"
#include "platform/shared_instance.h"
#include "services/ads_manager.h"

namespace {

TEST(FinDeNivelAutoplay, FiveLevelsShowTheUnlockPanelEachTimeAndTheFifthClaimsTheFirstModel) {
  char plantilla[] = "/tmp/trimvale-fin-XXXXXX";
  const std::filesystem::path carpeta = mkdtemp(plantilla);
  eng::SharedInstance<AdsManager>::Reset();
  eng::SetLogSink([](std::string_view) {});
  {
    app::GameConfig cfg;
    cfg.dataDir = carpeta;
    app::Game game(cfg);
    std::ostringstream err, out;
    ASSERT_EQ(game.BootReporting(err), 0) << err.str();
    // One video per multiplier, paid and not paid in turn; the fifth level's multiplier video
    // fails and its model's video pays.
    game.world().GetModule<eng::ServicesModule>()->SetVideoOutcomes(
        {"success", "skipped", "success", "skipped", "skipped", "success"});
    game.Start();
    auto& s = game.store();
    for (int nivel = 1; nivel <= 5; ++nivel) {
      SCOPED_TRACE(nivel);
      // Keys found on the way would lead to the chest room: this run is about the unlock panel.
      s.SetInt("llaves", 0);
      if (nivel > 1) {
        // Until the other levels exist: the first level again, and no VIP level in between.
        s.SetInt("ultimoNivelJugado", 59);
        if (s.GetInt("Nivelespasados", 0) == 4) s.SetInt("Nivelespasados", 0);
      }
      // The daily track's special model, owned by the time the player is back in the hub.
      if (nivel == 5) s.SetInt("herramientasEspecial", 1);
      app::LevelRun run;
      ASSERT_TRUE(app::PlayLevel(game, 300, run, out)) << run.problem;
      EXPECT_EQ(run.intro, 3);
      EXPECT_EQ(run.endedIn, 1);
      if (nivel < 5) {
        EXPECT_EQ(s.GetInt("porcentaje", 0), 20 * nivel) << "the unlock panel showed";
      }
    }
    EXPECT_EQ(s.GetInt("herramientas1", 0), 1);
    EXPECT_EQ(s.GetInt("herramientaDesbloqueableActual", 0), 1);
    EXPECT_EQ(s.GetInt("porcentaje", -1), 0);
    EXPECT_EQ(s.GetInt("herramientasEquipada", 0), 1) << "a model claimed at a level's end is equipped";
    EXPECT_EQ(s.GetInt("cantidadDeClientes", 0), 5);

    // An owned model that is not equipped gets equipped in the hub before the next level.
    s.SetInt("ultimoNivelJugado", 59);
    app::LevelRun run;
    ASSERT_TRUE(app::PlayLevel(game, 300, run, out)) << run.problem;
    EXPECT_EQ(s.GetInt("herramientasEquipada", 0), 8);
  }
  eng::SetLogSink(nullptr);
  std::filesystem::remove_all(carpeta);
}

}  // namespace
