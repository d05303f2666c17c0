/*
 * Converts between a tick count and calendar parts, and between UTC and the machine's local time.
 * A moment is stored as ticks alone: the parts constructor turns a date into a day number and adds
 * the time of day, while the getters divide the ticks back and run CivilFromDays for the date.
 * Arithmetic and conversions limit their results to the representable range before constructing,
 * because the constructor asserts that range. Zone changes go through the C library in whole
 * seconds, with the fraction of a second carried alongside.
 */
#include "engine/time/DateTime.h"

#include <cassert>
#include <cmath>
#include <ctime>
#include <limits>

namespace tuft {
namespace {

// Row 0 is a common year, row 1 a leap year. Entry m holds the days before month m + 1, so entry
// 12 is the length of the year and neighbours differ by a month's length: 60 - 31 = 29 for a leap
// February.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

constexpr std::int64_t kDaysPer400Years = 146'097;
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;

// Counts a leap day for each fourth year, less the centuries, plus each 400th year. For 1970, y is
// 1969: 718685 + 492 - 19 + 4 = 719162, the day number behind kUnixEpochTicks.
std::int64_t DaysBeforeYear(int year) {
  std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

std::int64_t DaysFromCivil(int year, int month, int day) {
  return DaysBeforeYear(year) + kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0][month - 1] +
         day - 1;
}

struct Civil {
  int year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks from a zero-based day number. The caps matter because
// the last block of a cycle is a day longer: day 146096 gives y100 = 4, capped to 3, then y4 = 24
// and y1 = 4, capped to 3, which leaves n = 365, or 31 December 400. Uncapped, it would come out
// as 1 January 401.
Civil CivilFromDays(std::int64_t days) {
  std::int64_t n = days;
  std::int64_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  std::int64_t y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  std::int64_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  std::int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  Civil c{};
  c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  c.dayOfYear = static_cast<int>(n) + 1;
  const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(c.year) ? 1 : 0];
  int month = 1;
  while (n >= before[month]) ++month;
  c.month = month;
  c.day = static_cast<int>(n - before[month - 1]) + 1;
  return c;
}

std::int64_t Clamp(std::int64_t ticks) {
  if (ticks < DateTime::kMinTicks) return DateTime::kMinTicks;
  if (ticks > DateTime::kMaxTicks) return DateTime::kMaxTicks;
  return ticks;
}

// Rounds toward minus infinity where plain division rounds toward zero. One tick before the epoch,
// -1 / 10000, gives -1 instead of 0, so moments before 1970 fall into the millisecond or second
// that contains them.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

TimeSpan SpanFromDouble(double value, double ticksPerUnit) {
  // NaN has to be caught here: it would pass both limit tests below, and casting it to an integer
  // is undefined.
  if (std::isnan(value)) return TimeSpan();
  double ticks = std::round(value * ticksPerUnit);
  constexpr double kLimit = 9.2e18;  // inside int64 with margin
  if (ticks >= kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::max() / 2);
  if (ticks <= -kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::min() / 2);
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return SpanFromDouble(seconds, static_cast<double>(kTicksPerSecond));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return SpanFromDouble(milliseconds, static_cast<double>(kTicksPerMillisecond));
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  assert(ticks >= kMinTicks && ticks <= kMaxTicks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  assert(IsValid(year, month, day, hour, minute, second, millisecond));
  // The day number is zero-based, so 0001-01-01 at midnight gives 0 ticks.
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay +
           hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
           second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  return before[month] - before[month - 1];
}

// The month is tested before DaysInMonth is asked. A second of 60 is refused, so leap seconds
// cannot be represented.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t kMinMs = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
  constexpr std::int64_t kMaxMs = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
  // Limiting the milliseconds before the multiplication keeps the product inside 64 bits. The
  // upper limit is a whole millisecond, so the latest result ends in .999 with no ticks beyond it.
  if (milliseconds < kMinMs) milliseconds = kMinMs;
  if (milliseconds > kMaxMs) milliseconds = kMaxMs;
  return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond,
                  DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  // An Unspecified value is read as UTC here, as ToLocal does.
  std::int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversal().ticks_ : ticks_;
  return FloorDiv(ticks - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).day; }
int DateTime::DayOfYear() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).dayOfYear; }
// Ticks start at 0, so plain division and remainder suffice for the time parts.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
}

// Sunday is 0 in the enum, hence the added day. Day 719162, 1970-01-01, gives 719163 % 7 = 4,
// Thursday.
tuft::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<tuft::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_);
}

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

DateTime DateTime::Add(TimeSpan span) const {
  std::int64_t delta = span.Ticks();
  // Compares the span with the room left instead of adding first, so a huge span cannot overflow
  // the sum.
  if (delta > kMaxTicks - ticks_) return DateTime(kMaxTicks, kind_);
  if (delta < kMinTicks - ticks_) return DateTime(kMinTicks, kind_);
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::ToLocal() const {
  if (kind_ == DateTimeKind::Local) return *this;
  std::int64_t sinceEpoch = ticks_ - kUnixEpochTicks;
  std::int64_t seconds = FloorDiv(sinceEpoch, TimeSpan::kTicksPerSecond);
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // Without zone data for the moment, the ticks stay as they are and just take the Local kind.
  if (localtime_r(&t, &local) == nullptr) return DateTime(ticks_, DateTimeKind::Local);
  // tm_gmtoff is the zone's offset at that moment, daylight saving included.
  std::int64_t localTicks = ticks_ + local.tm_gmtoff * TimeSpan::kTicksPerSecond;
  return DateTime(Clamp(localTicks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversal() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // mktime works in whole seconds, so the part below a second is set aside here and added back
  // afterwards.
  std::int64_t fraction = ticks_ % TimeSpan::kTicksPerSecond;
  std::tm parts{};
  Civil c = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay);
  parts.tm_year = c.year - 1900;
  parts.tm_mon = c.month - 1;
  parts.tm_mday = c.day;
  parts.tm_hour = Hour();
  parts.tm_min = Minute();
  parts.tm_sec = Second();
  parts.tm_isdst = -1;  // let the zone rules decide, also inside a daylight-saving change
  std::time_t t = std::mktime(&parts);
  std::int64_t utcTicks =
      kUnixEpochTicks + static_cast<std::int64_t>(t) * TimeSpan::kTicksPerSecond + fraction;
  // The zone shift can push a moment near either end of the calendar out of range, which the
  // constructor does not accept.
  return DateTime(Clamp(utcTicks), DateTimeKind::Utc);
}

}  // namespace tuft
