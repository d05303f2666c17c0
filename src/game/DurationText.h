#pragma once
// A span of time as the player reads it: "45 s", "12 min", "2 h 5 min", "3 d 4 h". The formats
// are the translation table's "duration_..." terms (English when a term has none); the numbers
// go through composite formatting, so a culture's digit grouping applies to long absences. The
// span is cut to whole seconds and shown in its two largest units.
#include <string>
#include <vector>

namespace tuft {

class DurationText {
 public:
  // A negative or non-finite span reads as 0 s.
  static std::string Format(double seconds);
  // The translation table's terms the formats come from.
  static std::vector<std::string> Terms();
};

}  // namespace tuft
