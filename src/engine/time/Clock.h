#pragma once
// The wall clock: real time by default, moved by Advance (scripts, tests, the automation's clock
// jumps) or pinned by SetFixed (tests). Every reading of local or UTC time goes through here so
// that offline income and the boosters can be tested by moving "now". Main thread only.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace tuft {

class Clock {
 public:
  static DateTime Now();     // local time, kind Local
  static DateTime UtcNow();  // kind Utc
  static std::int64_t UnixMilliseconds();

  // Shifts every later reading by the given seconds (negative moves back); offsets add up.
  // A NaN or infinite shift is refused with an error line.
  static void Advance(double seconds);
  // Pins the clock to this moment (a Local value is converted to UTC) and clears the offset;
  // later Advance calls move it from there.
  static void SetFixed(DateTime utc);
  static void ClearFixed();
  static bool IsFixed();
  // Back to the real clock: no fixed moment, no offset.
  static void Reset();
  static TimeSpan Offset();
};

}  // namespace tuft
