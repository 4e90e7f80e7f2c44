// The built-in player through the rewards: levels until three keys are found, the chest room
// they lead to (with and without the refill), and back in the hub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/bot/level_bot.h"
#include "app/bot/rewards_bot.h"
#include "app/game.h"
#include "engine/services/services.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/scenes.h"
#include "platform/shared_instance.h"
#include "rewards/daily_first_time_show.h"
#include "rewards/llaves.h"
#include "rewards/senales.h"
#include "services/ads_manager.h"
#include "state/escenas.h"
#include "tests/rewards/recompensas_support.h"

namespace {

std::filesystem::path CarpetaNueva() {
  char plantilla[] = "/tmp/trimvale-rewards-XXXXXX";
  return mkdtemp(plantilla);
}

struct Partida {
  std::filesystem::path carpeta = CarpetaNueva();
  eng::FixedWallClock reloj{{2026, 3, 1, 10, 0, 0}, 60};
  std::unique_ptr<app::Game> game;
  std::ostringstream out, err;

  explicit Partida(uint64_t semilla) {
    eng::SharedInstance<AdsManager>::Reset();
    eng::SharedInstance<DailyFirstTimeShow>::Reset();
    app::GameConfig cfg;
    cfg.dataDir = carpeta;
    cfg.clock = &reloj;
    cfg.seed = semilla;
    game = std::make_unique<app::Game>(cfg);
    EXPECT_EQ(game->BootReporting(err), 0) << err.str();
    game->Start();
  }
  ~Partida() {
    app::bot::SetChestRefill(true);
    game.reset();
    eng::SetCurrentWallClock(nullptr);
    eng::SharedInstance<AdsManager>::Reset();
    eng::SharedInstance<DailyFirstTimeShow>::Reset();
    std::filesystem::remove_all(carpeta);
  }
  int Int(const char* k) { return game->store().GetInt(k, 0); }
};

// The runs are the same for the same seed.
constexpr uint64_t kSemilla = 3;

TEST(RewardsAutoplay, LevelsUntilThreeKeysThenTheChestRoomThenTheHub) {
  for (bool refill : {true, false}) {
    SCOPED_TRACE(refill ? "taking the refill" : "declining the refill");
    Partida p(kSemilla);
    app::bot::SetChestRefill(refill);
    auto* videos = p.game->world().GetModule<eng::ServicesModule>();
    // The multipliers' videos do not pay (so their wheel gives no key); the offline earnings'
    // video does.
    videos->SetVideoOutcomes({"skipped"});
    Contador<> offline(senales::CuadroRecompensa::OnRecompensOffCobrada);
    int llaves = 0, jugados = 0;
    // A level shows a key at a coin flip: levels until the third key, which leads to the chest room.
    while (llaves < 3 && jugados < 12) {
      ++jugados;
      SCOPED_TRACE(jugados);
      p.game->store().SetInt("ultimoNivelJugado", 0);  // level 1 again: it is the one built
      if (p.Int("Nivelespasados") == 4) p.game->store().SetInt("Nivelespasados", 0);  // no VIP level
      if (jugados == 2) {  // ten minutes away between two levels: the player takes the offline earnings
        videos->SetVideoOutcomes({"success", "skipped"});
        p.game->world().SendApplicationFocus(false);
        p.reloj.Advance(600);
        p.game->world().SendApplicationFocus(true);
      }
      app::LevelRun run;
      ASSERT_TRUE(app::PlayLevel(*p.game, 600, run, p.out)) << run.problem;
      const int ahora = p.Int("llaves");
      EXPECT_TRUE(ahora == llaves || ahora == llaves + 1) << llaves << " then " << ahora;
      llaves = ahora;
      EXPECT_EQ(run.endedIn, llaves < 3 ? escenas::kHub : escenas::kSalaDeCofres);
    }
    ASSERT_EQ(llaves, 3);
    EXPECT_EQ(p.Int("dailyrewardcobrada"), 1) << "the hub after the first level offered the first step";
    EXPECT_EQ(offline.veces, 1);
    const int antes = p.Int("dineroBarberShop12");
    videos->SetVideoOutcomes({"success"});
    Contador<int> cofres(senales::RecompensaCofres::OnRecompensaCobrada);
    ASSERT_TRUE(app::bot::PlayChestRoom(*p.game, 120));
    EXPECT_EQ(eng::Scenes::ActiveIndex(), escenas::kHub);
    EXPECT_EQ(cofres.veces, refill ? 6 : 3);
    EXPECT_EQ(p.Int("llaves"), 0);
    EXPECT_GE(p.Int("dineroBarberShop12"), antes + 10 * cofres.veces);
  }
}

}  // namespace
