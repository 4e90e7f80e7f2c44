// When the program started, for `--startup-time` (taken the first time it is asked: main asks
// first thing).
#pragma once

#include <chrono>

namespace app {

inline std::chrono::steady_clock::time_point ProgramStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

inline double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProgramStart()).count();
}

}  // namespace app
