/*
 * Turns seconds into whole frames and steps the world through them one by one.
 */
#include "engine/fixed_step.h"

#include <cmath>

#include "engine/world.h"
#include "platform/clock.h"

namespace eng {

long FramesIn(double seconds, float dt) {
  // Written as negations so that a NaN also gives no frames.
  if (!(seconds > 0) || !(dt > 0)) return 0;
  return std::lround(seconds / dt);
}

void FixedStepper::Frame() {
  if (clock_) clock_->Advance(kFixedStep);
  world_.Step(kFixedStep);
}

void FixedStepper::Frames(long n) {
  for (long i = 0; i < n; ++i) Frame();
}

}  // namespace eng
