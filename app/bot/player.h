// What every part of the built-in player shares: the world it plays in and its pointer, one
// frame at a time (the game's fixed step, or whatever frame a test hands in), and a deadline
// in game time that the part sets when it starts to play.
#pragma once

#include <functional>
#include <string_view>

#include "engine/world.h"

namespace eng {
class InputState;
}  // namespace eng

namespace app::bot {

// The shown, clickable button whose click calls `type.handler` (the hub's start button, the
// next button), or null.
eng::GameObject* ButtonCalling(eng::World& world, std::string_view type, std::string_view handler);

// The first active and enabled component of type T in the world, or null.
template <class T>
T* LiveOne(eng::World& world) {
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* c = g->GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

class Player {
 public:
  // Runs frames until `done` holds; false when `seconds` or the deadline ran out first.
  // A notice on screen is tapped away on the way.
  bool WaitFor(const std::function<bool()>& done, double seconds);
  // Taps the OK of a notice that shows; false when none does.
  bool DismissNotice();
  // Presses and releases the pointer where the object shows on screen (a frame each); false
  // when it is not on screen.
  bool Tap(eng::GameObject* obj);

 protected:
  Player(eng::World& world, std::function<void()> frame);

  void Frame() { frame_(); }
  void SetDeadline(double timeoutSeconds);
  bool TimeUp() const;
  double TimeLeft() const;

  eng::World& world_;
  eng::InputState& input_;

 private:
  std::function<void()> frame_;
  double deadline_ = 0;
};

}  // namespace app::bot
