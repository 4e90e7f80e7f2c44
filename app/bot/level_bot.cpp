#include "app/bot/level_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "app/bot/cashier_bot.h"
#include "app/bot/grooming_bot.h"
#include "app/bot/level_end_bot.h"
#include "app/bot/notices.h"
#include "app/bot/rewards_bot.h"
#include "app/bot/upgrade_bot.h"
#include "app/game.h"
#include "app/scenario.h"
#include "camera/boton_camara.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "flow/boton_start.h"
#include "flow/escena_pendiente.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "state/escenas.h"

namespace app {

namespace {

using bot::ButtonCalling;
using bot::LiveOne;

}  // namespace

namespace bot {

// The lambda owns its stepper and is mutable, so the same stepper carries its state from one frame
// of this player to the next.
LevelPlayer::LevelPlayer(Game& game, std::ostream& out, LevelEndChoices choices)
    : Player(game.world(), [stepper = game.Stepper()]() mutable { stepper.Frame(); }),
      game_(game),
      out_(out),
      choices_(choices) {}

bool LevelPlayer::WaitForScene(int index, double seconds) {
  return WaitFor([index] { return eng::Scenes::ActiveIndex() == index; }, seconds);
}

bool LevelPlayer::Press(eng::GameObject* obj) { return Tap(obj); }

// Adds what the screen shows at the moment of failure, so it has to run before any further frame.
// The constant false lets a caller fail and return in one statement.
bool LevelPlayer::Fail(LevelRun& run, std::string why) {
  run.problem = std::move(why) + " (" + bot::DescribeScreen(world_) + ")";
  return false;
}

// A scene of the plan that has no content yet stands in with a notice.
bool LevelPlayer::SceneIsBuilt() const { return LiveOne<EscenaPendiente>(world_) == nullptr; }

bool LevelPlayer::Play(double timeoutSeconds, LevelRun& run) {
  // Later steps get left() as their limit, so time spent in one is gone for the next: with 300 s
  // given and 40 used by the hub, 260 remain.
  SetDeadline(timeoutSeconds);
  auto left = [this] { return TimeLeft(); };

  // The chest room a level with the third key led to; a scene that stands in for one not built
  // yet offers the way back; then the hub and its reward panels.
  if (eng::Scenes::ActiveIndex() == escenas::kSalaDeCofres && !PlayChestRoom(game_, left()))
    return Fail(run, "the chest room did not lead back to the hub");
  // Without a way-back button nothing is pressed here, and the wait for the hub below reports the
  // failure.
  if (eng::Scenes::ActiveIndex() != escenas::kHub && !SceneIsBuilt()) {
    if (eng::GameObject* volver = ButtonCalling(world_, "EscenaPendiente", "VolverAlMenu")) Press(volver);
  }
  if (!WaitForScene(escenas::kHub, left())) return Fail(run, "the hub did not open");
  // A condition that never holds turns WaitFor into a plain pause, which still taps notices away.
  WaitFor([] { return false; }, 0.5);  // panels that open by themselves do so now
  TakeHubRewards(game_, left());
  // Milestone rewards and barbershop level-ups, before the level.
  if (!PlayHubEconomy(game_, left(), out_)) return Fail(run, "the hub's rewards or the upgrade scene got stuck");
  // The economy step may have gone through the upgrade scene, and what follows looks for hub
  // buttons.
  if (!WaitForScene(escenas::kHub, left())) return Fail(run, "the upgrade scene did not lead back to the hub");
  std::string problem;
  if (!EquipNewModel(*this, world_, left(), problem)) return Fail(run, problem);
  eng::GameObject* start = nullptr;
  if (!WaitFor([&] { return (start = ButtonCalling(world_, "TapToStartScript", "Empezar")) != nullptr; }, left()))
    return Fail(run, "the hub shows no start button");
  // Read before the press, so run.seconds includes the frames of the tap but none of the reward,
  // upgrade or tools menu time.
  const double pressedAt = world_.time();
  if (!Press(start)) return Fail(run, "the hub's start button is not on screen");
  if (!WaitFor([] { return eng::Scenes::ActiveIndex() != escenas::kHub; }, left()))
    return Fail(run, "the start button opened no level");
  // Whichever scene replaced the hub counts as the intro, and the next two are expected at the
  // following build indices: intro 7 means grooming at 8 and cashier at 9.
  run.intro = eng::Scenes::ActiveIndex();
  if (!SceneIsBuilt()) return Fail(run, fmt::format("scene {} is not built yet", run.intro));

  // The intro scene: the start button grows once the customer is at the counter.
  BotonStart* boton = nullptr;
  // Both tests are needed: before the growth starts no tween runs but the scale is still small,
  // and during it the scale may be near the end while the button moves. With escala 0.8 the scale
  // must reach 0.792.
  if (!WaitFor([&] {
        boton = LiveOne<BotonStart>(world_);
        return boton && !eng::Tween::IsTweening(boton->gameObject()) &&
               boton->transform()->localScale().x >= 0.99f * boton->escala;
      }, left()))
    return Fail(run, "the intro scene's start button never showed");
  if (!Press(boton->gameObject())) return Fail(run, "the intro scene's start button is not on screen");
  if (!WaitForScene(run.intro + 1, left())) return Fail(run, "the start button did not open the grooming scene");
  if (!SceneIsBuilt()) return Fail(run, fmt::format("scene {} is not built yet", run.intro + 1));

  // The grooming scene, then the photo.
  if (!PlayGroomingStage(game_, left(), out_))
    return Fail(run, "the grooming stage was not finished, stuck at " + GroomingStep(world_));
  BotonCamara* foto = nullptr;
  // An enabled component may still be out of view, so its place on screen is part of the
  // condition; otherwise Press could fail at once.
  if (!WaitFor([&] { return (foto = LiveOne<BotonCamara>(world_)) != nullptr && LocateOnScreen(foto->gameObject()); },
               left()))
    return Fail(run, "the photo button never showed");
  if (!Press(foto->gameObject())) return Fail(run, "the photo button is not on screen");
  if (!WaitForScene(run.intro + 2, left())) return Fail(run, "the photo did not lead to the cashier scene");
  if (!SceneIsBuilt()) return Fail(run, fmt::format("scene {} is not built yet", run.intro + 2));

  // The cashier scene, then the next button once the level is complete.
  if (!PlayCashierStage(game_, left(), out_)) return Fail(run, "the cashier stage was not finished");
  if (!PlayLevelEnd(*this, world_, choices_, left(), problem)) return Fail(run, problem);
  // May be the chest room. It is not played here: the next Play starts by emptying it, and a
  // single run ends with that scene active.
  run.endedIn = eng::Scenes::ActiveIndex();
  run.seconds = world_.time() - pressedAt;
  return true;
}

}  // namespace bot

// Builds a fresh player for each level, so no deadline carries over. After a failure run.intro may
// already be set, while endedIn stays -1.
bool PlayLevel(Game& game, double timeoutSeconds, LevelRun& run, std::ostream& out,
               const bot::LevelEndChoices& choices) {
  bot::LevelPlayer player(game, out, choices);
  return player.Play(timeoutSeconds, run);
}

void InstallStagePlayers() {
  SetStagePlayer([](Game& game, double timeout, std::ostream& out) {
    const auto done = [](bool finished) { return finished ? StageResult::kDone : StageResult::kTimedOut; };
    if (IsGroomingStage(game.world())) return done(PlayGroomingStage(game, timeout, out));
    if (IsCashierStage(game.world())) return done(PlayCashierStage(game, timeout, out));
    if (eng::Scenes::ActiveIndex() == escenas::kSalaDeCofres) return done(bot::PlayChestRoom(game, timeout));
    // A scenario's output holds trace lines only: the economy player's report is left out.
    std::ostream sinInforme(nullptr);
    // A stream without a buffer is in a failed state from the start, so whatever the economy
    // player writes to it is dropped.
    if (IsUpgradeStage(game.world())) return done(PlayUpgradeStage(game, timeout, sinInforme));
    if (eng::Scenes::ActiveIndex() == escenas::kHub) return done(PlayHubEconomy(game, timeout, sinInforme));
    return StageResult::kNotAStage;
  });
  SetLevelsPlayer([](Game& game, int levels, double timeout, std::ostream& out, std::string& problem) {
    // The levels share one end time: with 600 s for three levels, a first one of 250 s leaves 350
    // for the other two. The first failure stops the row, and zero levels succeed without playing.
    const double end = game.world().time() + timeout;
    for (int n = 1; n <= levels; ++n) {
      LevelRun run;
      if (!PlayLevel(game, end - game.world().time(), run, out)) {
        problem = fmt::format("level {} of {}: {} (scene {})", n, levels, run.problem, eng::Scenes::ActiveIndex());
        return false;
      }
    }
    return true;
  });
}

}  // namespace app
