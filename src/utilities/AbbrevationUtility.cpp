/*
 * Shortens a float by dividing it by the largest threshold its magnitude reaches, then passes the
 * quotient's text to the shared cutting rules. A number below 1000 stays undivided and is cut by
 * the plain rule instead.
 */
#include "utilities/AbbrevationUtility.h"

#include <cmath>

#include "engine/text/Culture.h"
#include "utilities/AbbrevationUtilityText.h"

namespace tuft::Utilities {
namespace {

constexpr int kFloatDigits = 7;

}  // namespace

const std::map<std::int32_t, std::string>& AbbrevationUtility::Abbrevations() {
  static const std::map<std::int32_t, std::string> table = {
      {1000, "K"}, {1000000, "M"}, {1000000000, "B"}};
  return table;
}

std::string AbbrevationUtility::AbbreviateNumber(float number, bool capital) {
  const auto& table = Abbrevations();
  // Thresholds are compared with the magnitude, while the division uses the signed number, so
  // -2500 becomes -2.5 and then "-2.5K".
  float magnitude = std::fabs(number);
  // The map is sorted by key, so walking it backwards tries B, M, then K: 2500000 stops at M.
  for (auto row = table.rbegin(); row != table.rend(); ++row) {
    float threshold = static_cast<float>(row->first);
    if (!(threshold <= magnitude)) continue;  // NaN matches no row
    float quotient = number / threshold;
    return detail::CutQuotient(Culture::Current().FormatGeneral(quotient, kFloatDigits),
                               row->second, capital);
  }
  return detail::CutPlain(Culture::Current().FormatGeneral(number, kFloatDigits),
                          Culture::Invariant().FormatGeneral(number, kFloatDigits));
}

}  // namespace tuft::Utilities
