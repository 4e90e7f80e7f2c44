// The fixed step of every run that is not the window: headless, the scenario runner, the
// built-in player and the tests all move the game by frames of 1/60 s, and a run with a fixed
// wall clock moves that clock by the same step just before each frame, so game time and the
// clock the game reads never drift apart.
#pragma once

namespace eng {

class World;
class FixedWallClock;

inline constexpr float kFixedStep = 1.0f / 60.0f;

// Whole frames of `dt` in `seconds`, rounded to the nearest; none for no time (or less).
long FramesIn(double seconds, float dt = kFixedStep);

class FixedStepper {
 public:
  // `clock` (may be null) is moved by the step before each frame.
  explicit FixedStepper(World& world, FixedWallClock* clock = nullptr) : world_(world), clock_(clock) {}

  // Advances the clock, then steps one frame.
  void Frame();
  void Frames(long n);
  // The frames of `seconds` of game time.
  void Run(double seconds) { Frames(FramesIn(seconds)); }

  World& world() const { return world_; }
  FixedWallClock* clock() const { return clock_; }

 private:
  World& world_;
  FixedWallClock* clock_;
};

}  // namespace eng
