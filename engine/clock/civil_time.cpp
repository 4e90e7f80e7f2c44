// Civil dates and times <-> ticks since 0001-01-01, and their text form.
#include <algorithm>
#include <cstdio>

#include "platform/clock.h"

namespace eng {
namespace {

constexpr int64_t kDaysFromYear1ToUnixEpoch = kUnixEpochTicks / kTicksPerDay;  // 719,162

// So 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the year's end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: -1 gives -400 /
  // 400 = -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March. For 1 May the month index is 2, and (153 * 2 + 2) / 5 = 61, the days of
  // March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146,097 days, and 719,468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 itself era is 4 and doe is 135,080, so 584,388 + 135,080 - 719,468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same eras and March-based years.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
  // 146,096 - 100 + 4 - 1 = 145,999 gives year 399, where 146,000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March-based shift: January and February go back to the next calendar year.
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
  // On failure out may hold a partial number, so callers must drop it.
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

// The month test comes before DaysInMonth, and && stops there, so a bad month never reaches the
// table.
bool IsValid(const LocalDateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
         t.minute < 60 && t.second >= 0 && t.second < 60 && t.subTicks >= 0 &&
         t.subTicks < kTicksPerSecond;
}

// Does no checking of its own: the fields should pass IsValid first. 0001-01-01 at midnight gives
// 0.
int64_t ToTicks(const LocalDateTime& t) {
  const int64_t days =
      DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) +
      kDaysFromYear1ToUnixEpoch;
  const int64_t seconds = t.hour * 3600 + t.minute * 60 + t.second;
  return days * kTicksPerDay + seconds * kTicksPerSecond + t.subTicks;
}

LocalDateTime FromTicks(int64_t ticks) {
  // Out-of-range ticks become the first or last allowed instant; with no negatives, the divisions
  // and remainders below split cleanly.
  ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks);
  LocalDateTime t;
  const int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  CivilFromDays(days - kDaysFromYear1ToUnixEpoch, t.year, t.month, t.day);
  t.subTicks = rest % kTicksPerSecond;
  rest /= kTicksPerSecond;
  t.second = static_cast<int>(rest % 60);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.hour = static_cast<int>(rest / 3600);
  return t;
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  LocalDateTime t;
  // The length is tested first so the fixed positions after it exist.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
      !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
      !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second))
    return std::nullopt;
  if (text.size() > 19) {
    // A lone trailing dot gives 0 digits and is refused.
    const size_t digits = text.size() - 20;
    int fraction = 0;
    if (text[19] != '.' || digits < 1 || digits > 7 || !ReadDigits(text, 20, digits, fraction))
      return std::nullopt;
    int64_t sub = fraction;
    // Pads to seven digits: ".25" reads as 25 and becomes 2,500,000 ticks.
    for (size_t i = digits; i < 7; ++i) sub *= 10;
    t.subTicks = sub;
  }
  // Catches well-formed text with impossible values, such as 2023-02-29 or hour 24.
  if (!IsValid(t)) return std::nullopt;
  return t;
}

std::string FormatLocalDateTime(const LocalDateTime& t) {
  char buffer[40];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month,
                        t.day, t.hour, t.minute, t.second);
  std::string text(buffer, static_cast<size_t>(n));
  // Leading zeros are kept and trailing ones dropped, so 2,500,000 prints as ".25". A non-zero
  // value has a digit that stops the trimming.
  if (t.subTicks != 0) {
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(t.subTicks));
    std::string fraction(buffer);
    while (fraction.back() == '0') fraction.pop_back();
    text += fraction;
  }
  return text;
}

}  // namespace eng
