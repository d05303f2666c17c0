#pragma once
// Debug log lines padded to a common width and stamped with the local time, so that lines
// written close together line up and can be told apart to the millisecond.
#include <string_view>

namespace tuft {

class DebugUtils {
 public:
  // The width, in characters, that a stamped message is padded to with '-'.
  inline static int MaxLogMsgLen = 100;

  // An information line. With `withDate`: the message, '-' up to MaxLogMsgLen characters (none
  // when the message is as long or longer), then the current local time in the culture's long
  // time form, ':' and the millisecond (0 to 999). Without: the message unchanged.
  static void Log(std::string_view message, bool withDate = true);
};

}  // namespace tuft
