#pragma once
// A calendar moment as ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian), tagged
// with the zone it is meant in, and TimeSpan, the signed distance between two moments.
// Comparison and subtraction look at the ticks only, never at the kind: a Local and a Utc value
// with equal ticks compare equal, so convert first when the zones differ.
#include <compare>
#include <cstdint>

namespace tuft {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Rounded to the nearest tick; NaN gives zero, values beyond the range saturate.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr std::int64_t kMinTicks = 0;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
  // 1970-01-01 00:00:00
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

  // 0001-01-01 00:00:00, Unspecified.
  constexpr DateTime() = default;
  // Ticks outside [kMinTicks, kMaxTicks] are a programmer error.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // The parts must form a valid date and time (see IsValid); anything else is a programmer
  // error. Text and data go through IsValid or a culture's parser first.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);
  static bool IsLeapYear(int year);
  // 28 to 31; 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  static DateTime MinValue() { return DateTime(kMinTicks); }
  static DateTime MaxValue() { return DateTime(kMaxTicks); }
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);  // Utc, clamped to the range
  // Whole milliseconds since 1970-01-01 00:00 UTC; a Local value is converted to UTC first.
  std::int64_t ToUnixMilliseconds() const;

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  tuft::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;  // 1..366
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;

  // Results beyond the representable range are clamped to MinValue/MaxValue.
  DateTime Add(TimeSpan span) const;
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }

  // Uses the machine's time zone. Unspecified is taken as UTC by ToLocal and as local time by
  // ToUniversal; a value already of the target kind is returned unchanged.
  DateTime ToLocal() const;
  DateTime ToUniversal() const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace tuft
