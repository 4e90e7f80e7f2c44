// The wall clock: what time it is now, and the time zone's offset from UTC.
//
// Time is counted in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
// Gregorian calendar), the unit of the moments the game saves. Game code asks the
// current wall clock; the program chooses it (the machine's clock in a real game,
// a fixed clock in tests and scripted runs, so a test can pick the time zone).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last tick a date can have.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// 1970-01-01 00:00:00 in ticks.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Now, in UTC ticks.
  virtual int64_t NowUtcTicks() = 0;
  // Minutes to add to a UTC moment to get the local time at that moment
  // (+60 for UTC+01:00). Depends on the moment where the zone changes its
  // offset during the year.
  virtual int UtcOffsetMinutesAt(int64_t utcTicks) = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  int64_t NowUtcTicks() override;
  int UtcOffsetMinutesAt(int64_t utcTicks) override;
};

// A civil date and time, without a time zone. `subTicks` are the ticks within the
// second (0 to 9,999,999).
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t subTicks = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// A clock that stands still until it is moved, in a zone with a fixed offset.
class FixedWallClock final : public WallClock {
 public:
  // Starts at the given local time in a zone `offsetMinutes` east of UTC.
  explicit FixedWallClock(const LocalDateTime& local = {2026, 1, 1}, int offsetMinutes = 0);

  int64_t NowUtcTicks() override { return utcTicks_; }
  int UtcOffsetMinutesAt(int64_t) override { return offsetMinutes_; }

  void SetLocal(const LocalDateTime& local);  // keeps the zone
  void SetUtcTicks(int64_t utcTicks) { utcTicks_ = utcTicks; }
  // Moves to another zone; the instant stays, the local time shown changes.
  void SetOffsetMinutes(int offsetMinutes) { offsetMinutes_ = offsetMinutes; }
  // Moves the clock by whole and fractional seconds (negative sets it back).
  void Advance(double seconds);

 private:
  int64_t utcTicks_ = 0;
  int offsetMinutes_ = 0;
};

// The clock the game reads. nullptr (and the state before any call) selects the
// machine's clock. The clock passed in must outlive its use.
void SetCurrentWallClock(WallClock* clock);
WallClock& CurrentWallClock();

// Ticks of a civil date-time. The date must be valid (year 1 to 9999).
int64_t ToTicks(const LocalDateTime& dateTime);
// The civil date-time of a tick count; counts outside 0..kMaxTicks are clamped.
LocalDateTime FromTicks(int64_t ticks);
// True for a real calendar date and time (year 1 to 9999, day within its month).
bool IsValid(const LocalDateTime& dateTime);

// Local now of the current clock: UTC now plus the offset that applies now.
int64_t LocalNowTicks();
LocalDateTime LocalNow();

// "2026-03-01T10:00:00", optionally with a fraction of up to seven digits
// ("2026-03-01T10:00:00.25"). Anything else, or a date that does not exist,
// gives nullopt.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);
// The same form back; the fraction is written only when it is not zero.
std::string FormatLocalDateTime(const LocalDateTime& dateTime);

}  // namespace eng
