// A small fixed generator, so random cases are the same on every standard library.
#pragma once

#include <cstdint>

namespace test_support {

struct Dice {
  uint32_t s;
  // The next number in [0, 1).
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

}  // namespace test_support
