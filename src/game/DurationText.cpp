/*
 * Cuts a span to whole seconds, picks the format by size and fills it with the quotient and
 * remainder of integer divisions. Smaller units are dropped, not rounded up.
 */
#include "game/DurationText.h"

#include <cmath>
#include <cstdint>

#include "engine/text/Localization.h"
#include "utilities/StringExtension.h"

namespace tuft {

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// Far beyond any absence a clock can produce; keeps the cast below defined.
constexpr double kLongestSpan = 1e15;

std::string Formatted(const char* term, const char* english, long long first,
                      long long second = 0) {
  // The first number fills {0} and the second {1}; a format with one number simply leaves the
  // second unused.
  return StringExtension::FormatWith(Localization::Instance().TranslateOr(term, english), first,
                                     second);
}

}  // namespace

std::string DurationText::Format(double seconds) {
  // NaN, infinities and spans of zero or less become 0; 59.9 becomes 59 and stays in seconds.
  const std::int64_t whole =
      std::isfinite(seconds) && seconds > 0
          ? static_cast<std::int64_t>(std::floor(std::min(seconds, kLongestSpan)))
          : 0;
  if (whole < kMinute) return Formatted("duration_seconds", "{0} s", whole);
  if (whole < kHour) return Formatted("duration_minutes", "{0} min", whole / kMinute);
  if (whole < kDay) {
    // 7500 s leaves 300 s after 2 hours, so "2 h 5 min"; 7200 s leaves none and reads "2 h".
    const long long minutes = whole % kHour / kMinute;
    return minutes == 0 ? Formatted("duration_hours", "{0} h", whole / kHour)
                        : Formatted("duration_hours_minutes", "{0} h {1} min", whole / kHour,
                                    minutes);
  }
  const long long hours = whole % kDay / kHour;
  return hours == 0 ? Formatted("duration_days", "{0} d", whole / kDay)
                    : Formatted("duration_days_hours", "{0} d {1} h", whole / kDay, hours);
}

std::vector<std::string> DurationText::Terms() {
  // Has to list each term used in Format, so a new format needs an entry here too.
  return {"duration_seconds", "duration_minutes",     "duration_hours",
          "duration_hours_minutes", "duration_days", "duration_days_hours"};
}

}  // namespace tuft
