#include "ui/AbbrevationUtility.h"

#include <cmath>

#include "engine/text/Culture.h"
#include "utilities/AbbrevationUtilityText.h"

namespace tuft {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// The row with the largest threshold not above the magnitude; none below 1000 and for NaN.
const std::pair<const double, std::string>* FindRow(double number) {
  const auto& table = AbbrevationUtility::Abbrevations();
  double magnitude = std::fabs(number);
  for (auto row = table.rbegin(); row != table.rend(); ++row) {
    if (row->first <= magnitude) return &*row;
  }
  return nullptr;
}

std::string Abbreviate(double number, bool capital, int plainDigits) {
  if (const auto* row = FindRow(number)) {
    std::string quotient = Culture::Current().FormatGeneral(number / row->first, kDoubleDigits);
    return detail::CutQuotient(quotient, row->second, capital);
  }
  return detail::CutPlain(Culture::Current().FormatGeneral(number, plainDigits),
                          Culture::Invariant().FormatGeneral(number, plainDigits));
}

}  // namespace

const std::map<double, std::string>& AbbrevationUtility::Abbrevations() {
  static const std::map<double, std::string> table = [] {
    constexpr double kThresholds[] = {1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24,
                                      1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45, 1e48,
                                      1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72,
                                      1e75, 1e78, 1e81, 1e84, 1e87, 1e90, 1e93};
    const char* const kSingles[] = {"K", "M", "B", "T", "Q"};
    std::map<double, std::string> rows;
    std::size_t index = 0;
    for (const char* suffix : kSingles) rows.emplace(kThresholds[index++], suffix);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      rows.emplace(kThresholds[index++], std::string(2, letter));
    }
    return rows;
  }();
  return table;
}

std::string AbbrevationUtility::AbbreviateNumber(double number, bool capital) {
  return Abbreviate(number, capital, kDoubleDigits);
}

std::string AbbrevationUtility::AbbreviateNumber(float number, bool capital) {
  return Abbreviate(static_cast<double>(number), capital, kFloatDigits);
}

}  // namespace tuft
