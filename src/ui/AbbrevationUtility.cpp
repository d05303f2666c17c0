/*
 * Shortens large numbers to a quotient and a suffix, and writes smaller ones in plain form. Both
 * AbbreviateNumber overloads go through Abbreviate, which asks FindRow for the fitting table row:
 * with a row it divides and adds the suffix, without one it uses CutPlainNumber. The final cutting
 * of the text is left to the detail helpers, which work on formatted strings and not on the
 * number.
 */
#include "ui/AbbrevationUtility.h"

#include <cmath>
#include <iterator>

#include "engine/text/Culture.h"
#include "engine/text/DecimalDigits.h"
#include "engine/text/NumberFormat.h"
#include "utilities/AbbrevationUtilityText.h"

namespace tuft {
namespace {

// Significant digits for plain text. A float needs fewer because widening exposes its binary
// error: 0.1f with 15 digits would read 0.100000001490116.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// The row with the largest threshold not above the magnitude; none below 1000 and for NaN.
const std::pair<const double, std::string>* FindRow(double number) {
  const auto& table = AbbrevationUtility::Abbrevations();
  double magnitude = std::fabs(number);
  // NaN compares false with every threshold, so upper_bound would return the end and NaN would get
  // the last row.
  if (std::isnan(magnitude)) return nullptr;
  // upper_bound finds the first threshold strictly above, and the row before it is the match: 1000
  // stops at 1e6 and steps back to "K", while 999 stops at the first row and has none.
  auto above = table.upper_bound(magnitude);
  return above == table.begin() ? nullptr : &*std::prev(above);
}

// The current culture's text and the invariant one share their digits; they differ only when
// the culture's separator or sign does.
std::string CutPlainNumber(double number, int digits) {
  const Culture& current = Culture::Current();
  const Culture& invariant = Culture::Invariant();
  // Of the non-finite numbers only NaN gets here, as infinity finds the last row; it has no digits
  // to round.
  if (!std::isfinite(number)) {
    return detail::CutPlain(current.FormatGeneral(number, digits),
                            invariant.FormatGeneral(number, digits));
  }
  // Rounded once and written up to twice, so both texts show the same digits.
  const DecimalDigits rounded = DigitsSignificant(number, digits);
  std::string invariantText = WriteGeneral(rounded, digits, invariant);
  if (current.DecimalSeparator() == invariant.DecimalSeparator() &&
      current.NegativeSign() == invariant.NegativeSign()) {
    return detail::CutPlain(invariantText, invariantText);
  }
  return detail::CutPlain(WriteGeneral(rounded, digits, current), invariantText);
}

// 1500000 finds the row 1e6 and gives the quotient 1.5 with "M"; -2500 gives -2.5 with "K", as the
// row is found by magnitude and the sign stays in the quotient. plainDigits matters only when no
// row is found.
std::string Abbreviate(double number, bool capital, int plainDigits) {
  if (const auto* row = FindRow(number)) {
    std::string quotient = Culture::Current().FormatGeneral(number / row->first, kDoubleDigits);
    return detail::CutQuotient(quotient, row->second, capital);
  }
  return CutPlainNumber(number, plainDigits);
}

}  // namespace

// Built on the first call and shared afterwards. The index runs on through both loops: 5 single
// letters and 26 double ones use up the 31 thresholds, from 1e3 "K" over 1e18 "AA" to 1e93 "ZZ",
// so a new suffix needs a new threshold.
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

// Widening to double is exact, so a float meets the same thresholds as a double of equal value.
std::string AbbrevationUtility::AbbreviateNumber(float number, bool capital) {
  return Abbreviate(static_cast<double>(number), capital, kFloatDigits);
}

}  // namespace tuft
