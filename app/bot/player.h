// What every part of the built-in player shares: the world it plays in and its pointer, one
// frame at a time (the game's fixed step, or whatever frame a test hands in), and a deadline
// in game time that the part sets when it starts to play.
#pragma once

#include <functional>

namespace eng {
class InputState;
class World;
}  // namespace eng

namespace app::bot {

class Player {
 public:
  // Runs frames until `done` holds; false when `seconds` or the deadline ran out first.
  bool WaitFor(const std::function<bool()>& done, double seconds);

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
