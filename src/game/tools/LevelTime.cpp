/*
 * Formats a span as clock text, dropping fractions of a second: 90061 seconds gives "01:01:01"
 * because the whole day is dropped, and minus 5 seconds gives "-00:00:05".
 */
#include "game/tools/LevelTime.h"

#include <cstdio>

namespace tuft {

std::string LevelTime::SpanView(TimeSpan span) {
  std::int64_t seconds = span.Ticks() / TimeSpan::kTicksPerSecond;
  const bool negative = seconds < 0;
  if (negative) seconds = -seconds;
  const std::int64_t hours = (seconds / 3600) % 24;
  char text[16];
  std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                static_cast<long long>(hours), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace tuft
