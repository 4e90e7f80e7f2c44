// The machine's wall clock, the fixed clock of tests and scripted runs, and the
// choice of the current one.
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/clock.h"

namespace eng {
namespace {

WallClock* g_current = nullptr;

SystemWallClock& MachineClock() {
  static SystemWallClock clock;
  return clock;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

int64_t SystemWallClock::NowUtcTicks() {
  using Tick = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<Tick>(sinceEpoch).count();
}

int SystemWallClock::UtcOffsetMinutesAt(int64_t utcTicks) {
  const std::time_t seconds =
      static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

FixedWallClock::FixedWallClock(const LocalDateTime& local, int offsetMinutes)
    : offsetMinutes_(offsetMinutes) {
  SetLocal(local);
}

void FixedWallClock::SetLocal(const LocalDateTime& local) {
  utcTicks_ = ToTicks(local) - offsetMinutes_ * kTicksPerMinute;
}

void FixedWallClock::Advance(double seconds) {
  // Whole seconds apart from the fraction, so long jumps stay exact to the tick.
  const double whole = std::trunc(seconds);
  utcTicks_ += static_cast<int64_t>(whole) * kTicksPerSecond +
               std::llround((seconds - whole) * static_cast<double>(kTicksPerSecond));
}

void SetCurrentWallClock(WallClock* clock) { g_current = clock; }

WallClock& CurrentWallClock() { return g_current ? *g_current : MachineClock(); }

int64_t LocalNowTicks() {
  WallClock& clock = CurrentWallClock();
  const int64_t utc = clock.NowUtcTicks();
  return utc + clock.UtcOffsetMinutesAt(utc) * kTicksPerMinute;
}

LocalDateTime LocalNow() { return FromTicks(LocalNowTicks()); }

}  // namespace eng
