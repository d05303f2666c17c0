/*
 * Builds the stamped line in order: message, padding, time, millisecond. Padding is measured in
 * characters, because counting bytes would misalign messages with accented letters.
 */
#include "utilities/DebugUtils.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace tuft {
namespace {

// Characters as the reader counts them: UTF-8 continuation bytes do not start a character.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char byte : text) {
    // The top two bits of a continuation byte are 10: "é" is the bytes C3 A9 and counts once.
    if ((byte & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

void DebugUtils::Log(std::string_view message, bool withDate) {
  if (!withDate) {
    tuft::Log::Info(message);
    return;
  }
  std::string line(message);
  std::size_t length = CharacterCount(message);
  // A negative width cast straight to an unsigned type would become huge, so it is treated as 0.
  std::size_t width = MaxLogMsgLen > 0 ? static_cast<std::size_t>(MaxLogMsgLen) : 0;
  // The comparison also keeps the unsigned subtraction from wrapping.
  if (length < width) line.append(width - length, '-');
  const DateTime now = Clock::Now();
  line += Culture::Current().FormatLongTime(now);
  line += ':';
  line += std::to_string(now.Millisecond());
  tuft::Log::Info(line);
}

}  // namespace tuft
