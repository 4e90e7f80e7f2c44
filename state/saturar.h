// Adding to a stored counter or to money. Integer keys are 32-bit; a counter that has reached
// the top stays there instead of wrapping to a negative number (a hand-edited or very old save
// must not turn 2147483647 customers into -2147483648), and money does the same at both ends.
#pragma once

#include <climits>
#include <cstdint>

namespace saturar {

inline constexpr int Suma(int a, int64_t b) {
  const int64_t s = static_cast<int64_t>(a) + b;
  return s > INT_MAX ? INT_MAX : s < INT_MIN ? INT_MIN : static_cast<int>(s);
}

}  // namespace saturar
