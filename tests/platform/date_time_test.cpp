/*
 * Checks how timestamps are parsed, printed and compared, and how the manual and system clocks
 * hand them out. A DateTime pairs a UTC instant in microseconds with an offset in minutes, so one
 * instant can print in several ways. The second argument of Parse is the offset for text that
 * carries none. Refused text gives a result that tests false, so it has to be tested before it is
 * dereferenced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "platform/date_time.h"

namespace platform {

TEST(DateTime, TextsRoundTripWithTheirOffset) {
  struct Case {
    const char* text;
    std::int64_t utcSeconds;
    int offset;
  };
  const Case cases[] = {
      {"2026-01-01T12:00:00Z", 1767268800, 0},
      {"2026-12-24T10:00:00+01:00", 1798102800, 60},
      {"2026-12-24T10:00:00.250000-05:30", 1798126200, -330},
      {"2024-02-29T23:59:59+14:00", 1709200799, 840},
  };
  for (const Case& c : cases) {
    auto parsed = DateTime::Parse(c.text, 0);
    ASSERT_TRUE(parsed) << c.text;
    // Integer division drops the quarter second of the third case, which leaves the fraction to
    // the ToString check. In that case 10:00 at -05:30 is 15:30 UTC.
    EXPECT_EQ(parsed->utcMicros / 1000000, c.utcSeconds) << c.text;
    EXPECT_EQ(parsed->offsetMinutes, c.offset) << c.text;
    EXPECT_EQ(parsed->ToString(), c.text);
  }
}

TEST(DateTime, TextWithoutOffsetIsReadAsLocalTime) {
  auto local = DateTime::Parse("2026-06-01 08:30:00", 120);
  ASSERT_TRUE(local);
  EXPECT_EQ(local->ToString(), "2026-06-01T08:30:00+02:00");
  EXPECT_EQ(local->utcMicros, DateTime::Parse("2026-06-01T06:30:00Z", 0)->utcMicros);
}

TEST(DateTime, MalformedTextsAreRefused) {
  for (const char* text :
       {"", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-01-01", "2026-01-01T24:00:00Z",
        "2026-01-01T10:00:00+1:00", "2026-01-01T10:00:00Zjunk", "2026-01-01T10:00:00."})
    EXPECT_FALSE(DateTime::Parse(text, 0)) << text;
}

TEST(DateTime, MinutesCompareInstantsSoAClockChangeIsNotTimeGoingBack) {
  // Clocks go back an hour at 03:00 summer time: 02:10 winter time is 40 minutes after 02:30 summer time.
  auto before = *DateTime::Parse("2026-10-25T02:30:00+02:00", 0);
  auto after = *DateTime::Parse("2026-10-25T02:10:00+01:00", 0);
  EXPECT_DOUBLE_EQ(MinutesBetween(before, after), 40.0);
  EXPECT_DOUBLE_EQ(MinutesBetween(after, before), -40.0);
  auto fraction = *DateTime::Parse("2026-10-25T02:30:30.000000+02:00", 0);
  EXPECT_DOUBLE_EQ(MinutesBetween(before, fraction), 0.5);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  ManualClock clock(*DateTime::Parse("2026-01-01T12:00:00Z", 0));
  EXPECT_EQ(clock.LocalNow().ToString(), "2026-01-01T12:00:00Z");
  clock.AdvanceSeconds(90 * 60);
  EXPECT_EQ(clock.LocalNow().ToString(), "2026-01-01T13:30:00Z");
  clock.Set(*DateTime::Parse("2026-12-24T10:00:00+01:00", 0));
  // Set replaces the offset as well as the instant: 10:00 at +01:00 reads as 09:00 in UTC.
  EXPECT_EQ(clock.UtcNow().ToString(), "2026-12-24T09:00:00Z");
  EXPECT_EQ(clock.LocalOffsetMinutes(), 60);
}

TEST(Clock, AManualClockNeverOverflows) {
  // A scenario once moved it by 1e30 seconds a frame.
  ManualClock clock(*DateTime::Parse("2026-01-01T12:00:00Z", 0));
  const std::int64_t start = clock.LocalNow().utcMicros;
  clock.AdvanceSeconds(std::nan(""));
  EXPECT_EQ(clock.LocalNow().utcMicros, start);
  // 1e30 seconds is 1e36 microseconds, far beyond the int64 limit of about 9.2e18, so both a
  // single step and the running sum have to be limited. Repeating the step would expose a sum that
  // wraps below the start.
  for (int i = 0; i < 400; ++i) clock.AdvanceSeconds(1e30);
  EXPECT_GT(clock.LocalNow().utcMicros, start);
  clock.AdvanceSeconds(-std::numeric_limits<double>::infinity());
  EXPECT_GT(clock.LocalNow().utcMicros, start);
}

TEST(Clock, SystemClockGivesAPlausibleOffsetAndNow) {
  SystemClock clock;
  const DateTime now = clock.LocalNow();
  EXPECT_LE(std::abs(now.offsetMinutes), 18 * 60);
  EXPECT_GT(now.utcMicros, DateTime::Parse("2025-01-01T00:00:00Z", 0)->utcMicros);
}

}  // namespace platform
