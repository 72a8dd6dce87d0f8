/*
 * Converts between text, local calendar fields and a count of microseconds since 1970. Parse
 * collects the fields, checks their ranges and hands them to FromLocal, which takes the UTC offset
 * off; ToString goes back through Local, which adds it again. Both directions meet in a pair of
 * day-count functions that work in whole 400-year blocks of integers, so no rounding enters. The
 * digit and character readers share one position that moves forward only when a read succeeds.
 */
#include "platform/date_time.h"

#include <cstdio>

namespace platform {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date, and back; exact for every year we meet.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from 1 March, so January and February belong to the year before and a leap
  // day falls at the very end of its year.
  y -= m <= 2;
  // Rounds down for negative years as well: year -1 gives (-1 - 399) / 400 = -1, where plain
  // division would give 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
  // April, 61 for May.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // There are 146097 days in 400 years, and 719468 days from 0000-03-01 to 1970-01-01, so the
  // latter comes out as 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. The last term matters only on
  // the final day of the block: 146096 becomes 145999, which stays in year 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must already be 1 to 12, since it indexes the table.
  return month == 2 && leap ? 29 : days[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, int count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime DateTime::FromLocal(const LocalFields& f, int offsetMinutes) {
  const std::int64_t days = DaysFromCivil(f.year, f.month, f.day);
  const std::int64_t localMicros = days * kMicrosPerDay +
                                   (f.hour * 3600LL + f.minute * 60LL + f.second) * kMicrosPerSecond +
                                   f.microsecond;
  return DateTime{localMicros - offsetMinutes * 60LL * kMicrosPerSecond, offsetMinutes};
}

LocalFields DateTime::Local() const {
  const std::int64_t local = utcMicros + offsetMinutes * 60LL * kMicrosPerSecond;
  std::int64_t days = local / kMicrosPerDay;
  std::int64_t rest = local % kMicrosPerDay;
  // Division truncates towards zero, so an instant before 1970 leaves a negative remainder. One
  // microsecond before the epoch becomes day -1 at 23:59:59.999999.
  if (rest < 0) {
    rest += kMicrosPerDay;
    --days;
  }
  LocalFields f;
  CivilFromDays(days, f.year, f.month, f.day);
  const std::int64_t seconds = rest / kMicrosPerSecond;
  f.hour = static_cast<int>(seconds / 3600);
  f.minute = static_cast<int>(seconds / 60 % 60);
  f.second = static_cast<int>(seconds % 60);
  f.microsecond = static_cast<int>(rest % kMicrosPerSecond);
  return f;
}

std::string DateTime::ToString() const {
  const LocalFields f = Local();
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day,
                        f.hour, f.minute, f.second);
  std::string text(buffer, n);
  if (f.microsecond != 0) {
    n = std::snprintf(buffer, sizeof buffer, ".%06d", f.microsecond);
    text.append(buffer, n);
  }
  if (offsetMinutes == 0) return text + "Z";
  // The sign is printed on its own, so hours and minutes are split from a positive number: -90
  // gives "-01:30".
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                    magnitude % 60);
  return text.append(buffer, n);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, int defaultOffsetMinutes) {
  LocalFields f;
  size_t pos = 0;
  if (!Digits(text, pos, 4, f.year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, f.month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, f.day))
    return std::nullopt;
  if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
  ++pos;
  if (!Digits(text, pos, 2, f.hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, f.minute) ||
      !Expect(text, pos, ':') || !Digits(text, pos, 2, f.second))
    return std::nullopt;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits after the sixth are read but dropped, so longer fractions are cut and not rounded.
      // The loop below scales short ones: ".5" ends as 500000.
      if (digits < 6) f.microsecond = f.microsecond * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 6; ++i) f.microsecond *= 10;
  }
  int offset = defaultOffsetMinutes;
  if (pos < text.size()) {
    const char sign = text[pos++];
    if (sign == 'Z') {
      offset = 0;
    } else if (sign == '+' || sign == '-') {
      int hours = 0, minutes = 0;
      if (!Digits(text, pos, 2, hours) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minutes))
        return std::nullopt;
      if (hours > 18 || minutes > 59) return std::nullopt;
      offset = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    } else {
      return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;
  // The month is tested before DaysInMonth uses it. Second 60 is let through for leap seconds, and
  // FromLocal carries it into the next minute.
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) || f.hour > 23 ||
      f.minute > 59 || f.second > 60)
    return std::nullopt;
  return FromLocal(f, offset);
}

double MinutesBetween(const DateTime& from, const DateTime& to) {
  return static_cast<double>(to.utcMicros - from.utcMicros) / (60.0 * kMicrosPerSecond);
}

}  // namespace platform
