// Random numbers from one seeded source, so a run with the same seed and inputs is the same run.
#pragma once

#include <cstdint>

#include "platform/math.h"

namespace eng {

struct Random {
  static void Seed(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  // Uniform point inside the unit sphere.
  static Vec3 InsideUnitSphere();
};

}  // namespace eng
