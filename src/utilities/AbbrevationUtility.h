#pragma once
// The utility library's number abbreviation: single precision throughout (thresholds converted
// to float, a float quotient written with 7 significant digits) and only K, M and B. The game
// shows its amounts with its own copy, tuft::AbbrevationUtility.
#include <cstdint>
#include <map>
#include <string>

namespace tuft::Utilities {

class AbbrevationUtility {
 public:
  static std::string AbbreviateNumber(float number, bool capital = true);

  // 1000 "K", 1000000 "M", 1000000000 "B"; built before the first call, never changed.
  static const std::map<std::int32_t, std::string>& Abbrevations();
};

}  // namespace tuft::Utilities
