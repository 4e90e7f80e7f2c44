// The wall clock: civil dates <-> ticks, the text form of scripted start times,
// the fixed clock, and the machine clock's time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "store_test_support.h"

namespace {

using eng::LocalDateTime;

TEST(CivilTime, KnownDatesHaveTheseTickCounts) {
  // The cases take in tick zero, a leap day and the last representable tick. The final field
  // counts ticks within the second, 10,000,000 to a second.
  struct {
    LocalDateTime date;
    int64_t ticks;
  } const cases[] = {
      {{1, 1, 1}, 0},
      {{1, 1, 2}, eng::kTicksPerDay},
      {{1970, 1, 1}, eng::kUnixEpochTicks},
      {{2026, 3, 1, 9, 0, 0}, 639'079'524'000'000'000},
      {{2000, 2, 29, 0, 0, 0}, 630'873'792'000'000'000},
      {{9999, 12, 31, 23, 59, 59, 9'999'999}, eng::kMaxTicks},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::ToTicks(c.date), c.ticks) << eng::FormatLocalDateTime(c.date);
    EXPECT_EQ(eng::FromTicks(c.ticks), c.date) << c.ticks;
  }
  // Every day boundary over four centuries goes there and back.
  for (int64_t day = 730'000; day < 730'000 + 146'097; day += 1) {
    // 146,097 days are exactly 400 Gregorian years, so the loop meets the whole leap-year pattern.
    // The extra 12,345 ticks would expose a conversion that drops the time of day.
    const int64_t ticks = day * eng::kTicksPerDay + 12'345;
    // ASSERT stops at the first bad day, where EXPECT could print thousands of failures.
    ASSERT_EQ(eng::ToTicks(eng::FromTicks(ticks)), ticks) << day;
  }
  // Ticks below zero are held at the first representable day.
  EXPECT_EQ(eng::FromTicks(-5), (LocalDateTime{1, 1, 1}));
}

TEST(CivilTime, ScriptedStartTimesParseStrictly) {
  EXPECT_EQ(eng::ParseLocalDateTime("2026-03-01T10:00:00"), (LocalDateTime{2026, 3, 1, 10, 0, 0}));
  // Fraction digits count from the left: .5 is 5,000,000 ticks, and .0000001, with seven digits,
  // is a single tick. An eighth digit is refused below.
  EXPECT_EQ(eng::ParseLocalDateTime("2024-02-29T23:59:59.5"),
            (LocalDateTime{2024, 2, 29, 23, 59, 59, 5'000'000}));
  EXPECT_EQ(eng::ParseLocalDateTime("0001-01-01T00:00:00.0000001"),
            (LocalDateTime{1, 1, 1, 0, 0, 0, 1}));
  // Besides malformed text, this list refuses zone suffixes and impossible values: 2026 has no 29
  // February, hour 24 and minute 60 are out of range, and there is no year 0.
  for (const char* bad :
       {"", "2026-03-01", "2026-03-01 10:00:00", "2026-3-01T10:00:00", "2026-03-01T10:00:00Z",
        "2026-03-01T10:00:00+01:00", "2026-02-29T10:00:00", "2026-13-01T10:00:00",
        "2026-03-01T24:00:00", "2026-03-01T10:60:00", "0000-01-01T00:00:00", "2026-03-01T10:00:00.",
        "2026-03-01T10:00:00.12345678", "2026-03-01T10:00:0a"}) {
    EXPECT_EQ(eng::ParseLocalDateTime(bad), std::nullopt) << bad;
  }
  // Trailing zeros of the fraction are dropped, so 5,000,000 ticks print as .5.
  EXPECT_EQ(eng::FormatLocalDateTime({2024, 2, 29, 23, 59, 59, 5'000'000}),
            "2024-02-29T23:59:59.5");
}

TEST(FixedWallClock, MovesOnlyWhenToldAndKeepsTheInstantAcrossZones) {
  store_test::RestoreCurrent restore;
  // The 60 is the zone's offset in minutes, so 10:00 local is 09:00 in UTC.
  eng::FixedWallClock clock(*eng::ParseLocalDateTime("2026-03-01T10:00:00"), 60);
  eng::SetCurrentWallClock(&clock);
  EXPECT_EQ(eng::FormatLocalDateTime(eng::LocalNow()), "2026-03-01T10:00:00");
  EXPECT_EQ(eng::FormatLocalDateTime(eng::FromTicks(clock.NowUtcTicks())), "2026-03-01T09:00:00");

  // Thirty times 365 days ignores leap days, which is why the date lands on 22 February and not 1
  // March. The quarter second checks that fractions survive such a long jump.
  clock.Advance(3600 * 24 * 365.0 * 30 + 0.25);
  EXPECT_EQ(eng::FormatLocalDateTime(eng::LocalNow()), "2056-02-22T10:00:00.25");
  clock.Advance(-0.25);
  // Changing the zone keeps the UTC instant: going from +60 to -300 minutes moves local time back
  // six hours, from 10:00 to 04:00.
  clock.SetOffsetMinutes(-300);
  EXPECT_EQ(eng::FormatLocalDateTime(eng::LocalNow()), "2056-02-22T04:00:00");
}

TEST(SystemWallClock, ReadsTheMachinesTimeAndZone) {
  const char* saved = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer from getenv; afterwards saved
  // serves only to tell unset from set.
  const std::string savedTz = saved ? saved : "";
  // Central European time, spelled out so that no zone database is needed.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  eng::SystemWallClock machine;
  // POSIX zone strings count the other way round, so CET-1 lies one hour ahead of UTC. January
  // gives 60 minutes and July, in summer time, 120.
  EXPECT_EQ(machine.UtcOffsetMinutesAt(eng::ToTicks({2026, 1, 15, 12})), 60);
  EXPECT_EQ(machine.UtcOffsetMinutesAt(eng::ToTicks({2026, 7, 15, 12})), 120);
  setenv("TZ", "UTC", 1);
  // tzset makes the C library read TZ again after each change.
  tzset();
  EXPECT_EQ(machine.UtcOffsetMinutesAt(eng::ToTicks({2026, 7, 15, 12})), 0);
  if (saved)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  const int64_t now = eng::kUnixEpochTicks + int64_t{std::time(nullptr)} * eng::kTicksPerSecond;
  // std::time counts whole seconds and the two clocks are read one after the other, so a
  // difference of up to two seconds is accepted.
  EXPECT_NEAR(static_cast<double>(machine.NowUtcTicks() - now), 0.0, 2.0 * eng::kTicksPerSecond);
}

}  // namespace
