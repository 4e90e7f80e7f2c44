#include "app/bot/player.h"

#include <algorithm>

#include "engine/input_state.h"
#include "engine/world.h"

namespace app::bot {

Player::Player(eng::World& world, std::function<void()> frame)
    : world_(world), input_(*world.GetModule<eng::InputState>()), frame_(std::move(frame)) {}

void Player::SetDeadline(double timeoutSeconds) { deadline_ = world_.time() + timeoutSeconds; }

bool Player::TimeUp() const { return world_.time() >= deadline_; }

double Player::TimeLeft() const { return deadline_ - world_.time(); }

bool Player::WaitFor(const std::function<bool()>& done, double seconds) {
  const double until = std::min(deadline_, world_.time() + seconds);
  while (!done()) {
    if (world_.time() >= until) return false;
    Frame();
  }
  return true;
}

}  // namespace app::bot
