/*
 * Checks a date and time held as a count of 100 ns ticks from 1 January of year 1: its calendar
 * parts, arithmetic, Unix time and the conversion between UTC and local time. The cases mostly
 * build a value from its parts and compare it with the result of an operation. Equality looks at
 * the ticks alone, so the kind is compared on its own where it matters. The local time case fixes
 * the time zone of the whole process first and puts the old one back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace tuft {
namespace {

TEST(DateTimeTest, PartsRoundTripThroughTicks) {
  DateTime moment(2026, 12, 23, 4, 5, 9, 250);
  EXPECT_EQ(moment.Year(), 2026);
  EXPECT_EQ(moment.Month(), 12);
  EXPECT_EQ(moment.Day(), 23);
  EXPECT_EQ(moment.Hour(), 4);
  EXPECT_EQ(moment.Minute(), 5);
  EXPECT_EQ(moment.Second(), 9);
  EXPECT_EQ(moment.Millisecond(), 250);
  EXPECT_EQ(moment.DayOfWeek(), DayOfWeek::Wednesday);
  EXPECT_EQ(moment.DayOfYear(), 357);
  EXPECT_EQ(moment.Date(), DateTime(2026, 12, 23));
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
  // A millisecond is 10'000 ticks, so the last whole millisecond of year 9999 starts 9'999 ticks
  // before the largest value.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::kMaxTicks - 9999);

  // Every day of four centuries maps to its parts and back (leap years, century rules).
  for (std::int64_t day = 0; day < 146'097 * 2; day += 1) {
    // 146'097 days are one 400-year Gregorian cycle and day 730'000 falls in September 1999, so
    // the walk runs through two cycles from there.
    DateTime date(day * TimeSpan::kTicksPerDay + 730'000LL * TimeSpan::kTicksPerDay);
    ASSERT_EQ(DateTime(date.Year(), date.Month(), date.Day()), date) << day;
  }
}

TEST(DateTimeTest, CalendarRules) {
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2025, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2025, 13), 0);
  EXPECT_FALSE(DateTime::IsValid(2025, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(0, 1, 1));
  EXPECT_FALSE(DateTime::IsValid(2025, 1, 1, 24));
  EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTimeTest, ArithmeticAndComparison) {
  DateTime start(2026, 12, 31, 23, 59, 30);
  DateTime later = start.AddSeconds(45.5);
  EXPECT_EQ(later, DateTime(2027, 1, 1, 0, 0, 15, 500));
  EXPECT_DOUBLE_EQ((later - start).TotalSeconds(), 45.5);
  EXPECT_DOUBLE_EQ((start - later).TotalMilliseconds(), -45'500);
  EXPECT_EQ((later - start).Ticks(), 455'000'000);
  EXPECT_LT(start, later);
  EXPECT_GT(later, start);
  EXPECT_EQ(start.AddDays(-1), DateTime(2026, 12, 30, 23, 59, 30));
  EXPECT_EQ(start.AddSeconds(1e300), DateTime::MaxValue()) << "clamped, not wrapped";
  EXPECT_EQ(start.AddSeconds(-1e300), DateTime::MinValue());
  // A NaN has no nearest tick count, so it must add nothing.
  EXPECT_EQ(start.AddSeconds(std::nan("")), start);
  EXPECT_EQ(start.AddSeconds(0.00000004), start) << "rounded to the nearest 100 ns";
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local))
      << "comparison looks at the ticks only";
}

TEST(DateTimeTest, UnixMilliseconds) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Kind(), DateTimeKind::Utc);
  DateTime moment(2026, 12, 23, 4, 5, 9, 250, DateTimeKind::Utc);
  EXPECT_EQ(moment.ToUnixMilliseconds(), 1'797'998'709'250);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1'797'998'709'250), moment);
  // Moments before 1970 count down from zero, so the last millisecond of 1969 is -1.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToUnixMilliseconds(), -1);
}

// Runs a test body in a fixed time zone (POSIX rules, no zone database needed).
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text that getenv points to.
    if (old) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty when TZ was not set at all; the destructor then removes the variable, since a TZ set to
  // an empty text is a different state.
  std::optional<std::string> saved_;
};

TEST(DateTimeTest, LocalConversionFollowsTheZoneAndDaylightSaving) {
  // POSIX offsets count westwards, so CET-1 is one hour ahead of UTC. Summer time adds another
  // hour from the last Sunday of March to the last Sunday of October: 12:00 UTC is 13:00 in
  // January and 14:00 in July.
  ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  DateTime winterUtc(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  DateTime summerUtc(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(winterUtc.ToLocal(), DateTime(2026, 1, 15, 13, 0, 0));
  EXPECT_EQ(summerUtc.ToLocal(), DateTime(2026, 7, 15, 14, 0, 0));
  EXPECT_EQ(summerUtc.ToLocal().Kind(), DateTimeKind::Local);
  EXPECT_EQ(summerUtc.ToLocal().ToUniversal(), summerUtc);
  EXPECT_EQ(summerUtc.ToLocal().ToUniversal().Kind(), DateTimeKind::Utc);
  // 123.4567 ms is 1'234'567 ticks, so a conversion that kept only whole seconds or milliseconds
  // would fail the round trip.
  DateTime withFraction = winterUtc.AddMilliseconds(123.4567);
  EXPECT_EQ(withFraction.ToLocal().ToUniversal(), withFraction);
  // Unspecified reads as UTC going to local time and as local time going to UTC.
  EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0).ToLocal(), DateTime(2026, 1, 15, 13, 0, 0));
  EXPECT_EQ(DateTime(2026, 1, 15, 13, 0, 0).ToUniversal(), winterUtc);
  EXPECT_EQ(winterUtc.ToUniversal(), winterUtc);
  // A Local value's Unix time is its UTC moment's.
  EXPECT_EQ(winterUtc.ToLocal().ToUnixMilliseconds(), winterUtc.ToUnixMilliseconds());
}

}  // namespace
}  // namespace tuft
