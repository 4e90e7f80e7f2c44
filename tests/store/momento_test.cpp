// Saved moments: the exact values the game writes and reads, across time zones,
// and text that is not a moment at all.
#include "state/momento.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

using eng::FixedWallClock;
using eng::kTicksPerDay;
using eng::kTicksPerMinute;
using eng::kTicksPerSecond;

eng::LocalDateTime At(const char* text) { return *eng::ParseLocalDateTime(text); }

class Momento : public ::testing::Test {
 protected:
  store_test::RestoreCurrent restore;
  FixedWallClock clock{At("2026-03-01T10:00:00"), 60};
  void SetUp() override { eng::SetCurrentWallClock(&clock); }
};

struct Known {
  const char* local;
  int offsetMinutes;
  const char* saved;
};

TEST_F(Momento, TheLocalNowIsSavedAsTheseExactTexts) {
  const Known cases[] = {
      // 09:00 UTC: 639,079,524,000,000,000 ticks, with bit 63 set.
      {"2026-03-01T10:00:00", 60, "-8584292512854775808"},
      {"2026-03-01T04:00:00", -300, "-8584292512854775808"},  // the same instant seen from UTC-5
      {"1970-01-01T00:00:00", 0, "-8602016068854775808"},
      // Half an hour into year 1 at UTC+1 is half an hour before it in UTC: 2^62 is added.
      {"0001-01-01T00:30:00", 60, "-4611686036427387904"},
  };
  for (const Known& c : cases) {
    clock.SetOffsetMinutes(c.offsetMinutes);
    clock.SetLocal(At(c.local));
    EXPECT_EQ(momento::MomentoAhora(), c.saved) << c.local << " at " << c.offsetMinutes;
    const std::optional<int64_t> back = momento::LeerMomento(c.saved);
    ASSERT_TRUE(back.has_value()) << c.saved;
    EXPECT_EQ(eng::FormatLocalDateTime(eng::FromTicks(*back)), c.local) << c.saved;
  }
}

TEST_F(Momento, EveryMomentReadsBackAsTheLocalTimeItWasTaken) {
  const char* moments[] = {"0001-01-01T00:00:00", "0001-01-01T23:59:59.9999999",
                           "1999-12-31T23:59:59", "2024-02-29T12:34:56.5",
                           "2026-10-25T02:30:00", "9999-12-30T00:00:00"};
  for (int offset : {-720, -300, 0, 60, 345, 840}) {
    clock.SetOffsetMinutes(offset);
    for (const char* local : moments) {
      clock.SetLocal(At(local));
      const std::string saved = momento::MomentoAhora();
      EXPECT_EQ(saved[0], '-') << saved;
      const std::optional<int64_t> back = momento::LeerMomento(saved);
      ASSERT_TRUE(back.has_value()) << local << " at " << offset;
      EXPECT_EQ(*back, eng::ToTicks(At(local))) << local << " at " << offset;
      EXPECT_EQ(momento::SegundosDesde(saved), 0.0);
    }
  }
}

TEST_F(Momento, AMomentWrittenInOneZoneIsTheSameInstantInAnother) {
  const std::string saved = momento::MomentoAhora();  // 10:00 at UTC+1
  clock.SetOffsetMinutes(-300);                       // the player flies to UTC-5
  clock.Advance(90 * 60);
  const std::optional<int64_t> back = momento::LeerMomento(saved);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(eng::FormatLocalDateTime(eng::FromTicks(*back)), "2026-03-01T04:00:00");
  EXPECT_DOUBLE_EQ(momento::MinutosDesde(saved), 90.0);
}

// A zone at UTC+1 in winter and UTC+2 from 2026-03-29 01:00 UTC.
class SummerTimeClock final : public eng::WallClock {
 public:
  int64_t now = 0;
  int64_t NowUtcTicks() override { return now; }
  int UtcOffsetMinutesAt(int64_t utc) override {
    return utc >= eng::ToTicks(At("2026-03-29T01:00:00")) ? 120 : 60;
  }
};

TEST_F(Momento, ReadingUsesTheOffsetThatAppliedAtThatMoment) {
  SummerTimeClock zone;
  eng::SetCurrentWallClock(&zone);
  zone.now = eng::ToTicks(At("2026-03-28T09:00:00"));  // 10:00 local, winter
  const std::string saved = momento::MomentoAhora();

  zone.now += 2 * kTicksPerDay;  // 11:00 local, summer
  EXPECT_EQ(eng::FormatLocalDateTime(eng::FromTicks(*momento::LeerMomento(saved))),
            "2026-03-28T10:00:00");
  // Local now minus the local moment: the hour the clocks went forward shows.
  EXPECT_DOUBLE_EQ(momento::SegundosDesde(saved), 2 * 86400.0 + 3600.0);
}

TEST_F(Momento, PlainTicksAreReadWithoutAZone) {
  EXPECT_EQ(momento::LeerMomento("1"), 1);
  EXPECT_EQ(momento::LeerMomento("0"), 0);
  EXPECT_EQ(momento::LeerMomento("3155378975999999999"), eng::kMaxTicks);
  EXPECT_EQ(momento::LeerMomento("639079560000000000"), eng::ToTicks(At("2026-03-01T10:00:00")));
  // The default "1" makes any wait since it long over: 2026 years, near enough.
  EXPECT_NEAR(momento::SegundosDesde("1") / (365.2425 * 86400), 2025.16, 0.01);
}

TEST_F(Momento, TheWrapAtTwoToThe62IsUndoneOnlyWithinADayOfIt) {
  const int64_t marker = INT64_MIN;
  const int64_t twoTo62 = int64_t{1} << 62;
  // Just past the threshold: a UTC moment less than a day before year 1.
  const int64_t minuteBeforeYear1 = marker | (twoTo62 - kTicksPerMinute);
  clock.SetOffsetMinutes(120);
  EXPECT_EQ(momento::Decodificar(minuteBeforeYear1), 119 * kTicksPerMinute);
  // At UTC+0 that moment is before year 1 in local time too: held at its first tick.
  clock.SetOffsetMinutes(0);
  EXPECT_EQ(momento::Decodificar(minuteBeforeYear1), 0);
  // Exactly at the threshold nothing is subtracted, and that is past year 9999.
  EXPECT_EQ(momento::Decodificar(marker | (twoTo62 - kTicksPerDay)), std::nullopt);
  // Bit 63 alone is UTC tick 0.
  EXPECT_EQ(momento::LeerMomento("-9223372036854775808"), 0);
}

TEST_F(Momento, TextThatIsNoMomentReadsAsNothingAndCountsAsLongAgo) {
  const char* notMoments[] = {"",
                              "No hay fecha Cargada",
                              "abc",
                              " 123",
                              "123 ",
                              "+5",
                              "-",
                              "12a",
                              "1.5",
                              "9223372036854775808",   // one past the largest 64-bit value
                              "-9223372036854775809",  // one below the smallest
                              "99999999999999999999999",
                              "3155378976000000000",    // one tick past year 9999
                              "-5000000000000000000"};  // local marker, UTC ticks past year 9999
  const double sinceYear1 = momento::SegundosDesde("0");
  for (const char* text : notMoments) {
    EXPECT_EQ(momento::LeerMomento(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(momento::SegundosDesde(text), sinceYear1) << '"' << text << '"';
  }
}

TEST_F(Momento, ASetBackClockGivesANegativeSpan) {
  const std::string saved = momento::MomentoAhora();
  clock.Advance(-30.5);
  EXPECT_DOUBLE_EQ(momento::SegundosDesde(saved), -30.5);
  EXPECT_EQ(momento::TicksDesde(saved), -305 * kTicksPerSecond / 10);
}

}  // namespace
