// The built-in player's cashier part. It plays the cashier stage of the loaded scene through
// the pointer only: it looks where the customer's bills, the till, the change bills and the
// tray are on screen (through the main camera), and drags — the customer's bills into the till,
// then change bills onto the tray until the change counter reads zero — and waits until the
// customer leaves the counter.
#pragma once

#include <functional>
#include <iosfwd>

#include "app/bot/player.h"
#include "platform/math.h"

namespace eng {
class GameObject;
class InputState;
class World;
}  // namespace eng

namespace app {

class Game;

// True when the loaded scene holds a cashier stage (a change tray).
bool IsCashierStage(eng::World& world);
// Plays the cashier stage; true when the customer has left the counter within `timeoutSeconds`
// of game time.
bool PlayCashierStage(Game& game, double timeoutSeconds, std::ostream& out);
// Lets the scenario step {"autoplay_stage": true} play cashier stages with this player.
void InstallCashierStagePlayer();

namespace bot {

// The player over any world: `frame` runs one frame of 1/60 s (tests hand in their own).
class CashierPlayer : public Player {
 public:
  CashierPlayer(eng::World& world, std::function<void()> frame) : Player(world, std::move(frame)) {}

  bool Play(double timeoutSeconds);

  // Presses the object where it shows on screen, moves the pointer until the object is over
  // `target` (a world point) and lets go. False when the object is not on screen.
  bool Drag(eng::GameObject* obj, eng::Vec3 target);
};

}  // namespace bot
}  // namespace app
