// The built-in player's level part: plays whole levels from the hub and back, through the
// pointer only. In the hub it presses the start button; in the intro scene it waits for the
// start button to grow and presses it; the grooming and cashier stages are played by their own
// players; it presses the photo button when it shows, and the next button once the level is
// complete.
// The end of the level and the hub's tools menu are its level_end_bot part.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/bot/level_end_bot.h"
#include "app/bot/player.h"
#include "platform/math.h"

namespace eng {
class GameObject;
class InputState;
class World;
}  // namespace eng

namespace app {

class Game;

// One level as the player saw it.
struct LevelRun {
  int intro = -1;            // build index of its intro scene
  int endedIn = -1;          // the scene the level led to (the hub, or the chest room)
  double seconds = 0;        // game time from the hub's start button to the level's end
  std::string problem;       // why it stopped, when it did
};

// Plays one level, starting in the hub. False (with `run.problem` set) when a step did not
// happen within `timeoutSeconds` of game time or the level leads to a scene that is not built.
bool PlayLevel(Game& game, double timeoutSeconds, LevelRun& run, std::ostream& out,
               const bot::LevelEndChoices& choices = {});

// Lets the scenario step {"autoplay_stage": true} play whichever stage is loaded: the
// grooming stage or the cashier stage.
void InstallStagePlayers();

namespace bot {

class LevelPlayer : public Player {
 public:
  LevelPlayer(Game& game, std::ostream& out, bot::LevelEndChoices choices = {});

  bool Play(double timeoutSeconds, LevelRun& run);

  // Presses and releases the pointer where the object shows on screen; false when it does not.
  bool Press(eng::GameObject* obj);

 private:
  bool Fail(LevelRun& run, std::string why);
  bool WaitForScene(int index, double seconds);
  bool SceneIsBuilt() const;

  Game& game_;
  std::ostream& out_;
  LevelEndChoices choices_;
};

}  // namespace bot
}  // namespace app
