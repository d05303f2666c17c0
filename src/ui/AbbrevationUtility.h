#pragma once
// The one text form of every amount of money the game shows: 1.23K, 45.6AA. Quotients are cut,
// never rounded, to four characters (five with three digits before the separator); values below
// 1000 keep one cut decimal. The result always uses "." whatever the current culture.
#include <map>
#include <string>

namespace tuft {

class AbbrevationUtility {
 public:
  // Comparison and division in double precision, 15 significant digits.
  static std::string AbbreviateNumber(double number, bool capital = true);
  // The value widened to double; a value below 1000 is written with 7 significant digits.
  static std::string AbbreviateNumber(float number, bool capital = true);

  // Threshold -> suffix, 10^3 "K" up to 10^93 "ZZ"; built before the first call, never changed.
  static const std::map<double, std::string>& Abbrevations();
};

}  // namespace tuft
