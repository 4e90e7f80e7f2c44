/*
 * Turns waiting and tapping into game frames. A derived player sets a deadline, then WaitFor
 * alternates between testing a condition and running frames, with DismissNotice and Tap feeding
 * the shared pointer on the way.
 */
#include "app/bot/player.h"

#include <algorithm>

#include "app/bot/notices.h"
#include "app/scenario.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace app::bot {

eng::GameObject* ButtonCalling(eng::World& world, std::string_view type, std::string_view handler) {
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* b = g->GetComponent<eng::Button>(); b && b->IsInteractable())
      for (const eng::HandlerCall& call : b->onClick)
        if (call.type == type && call.handler == handler) return g;
  return nullptr;
}

// The world must already hold an InputState module, since the pointer is dereferenced here.
Player::Player(eng::World& world, std::function<void()> frame)
    : world_(world), input_(*world.GetModule<eng::InputState>()), frame_(std::move(frame)) {}

// Needed before any wait: the deadline starts at 0, which game time has normally passed.
void Player::SetDeadline(double timeoutSeconds) { deadline_ = world_.time() + timeoutSeconds; }

bool Player::TimeUp() const { return world_.time() >= deadline_; }

double Player::TimeLeft() const { return deadline_ - world_.time(); }

bool Player::WaitFor(const std::function<bool()>& done, double seconds) {
  const double until = std::min(deadline_, world_.time() + seconds);
  // The condition is tested before the clock, so one that already holds succeeds even with no time
  // left.
  while (!done()) {
    if (world_.time() >= until) return false;
    // A tap runs two frames itself, so time moves on in either case and the loop can end.
    if (!DismissNotice()) Frame();
  }
  return true;
}

// A notice stays on top of every scene until it is tapped: the player taps it as soon as it
// shows, whatever it is waiting for.
bool Player::DismissNotice() {
  eng::GameObject* ok = ShownNoticeButton(world_);
  return ok && Tap(ok);
}

bool Player::Tap(eng::GameObject* obj) {
  const std::optional<eng::Vec2> at = LocateOnScreen(obj);
  if (!at) return false;
  input_.PointerMove(*at);
  input_.PointerDown(0, *at);
  Frame();
  // Releases at the point found before the press; obj is not touched again, as the frame between
  // may have moved or removed it.
  input_.PointerUp(0, *at);
  Frame();
  return true;
}

}  // namespace app::bot
