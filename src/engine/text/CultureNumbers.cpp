// Number text of a culture: the general, fixed and grouped forms and their parser.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace tuft {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Reads a leading sign and returns whether it was the negative one.
bool TakeSign(std::string_view& text, const std::string& negativeSign) {
  if (StartsWith(text, negativeSign)) {
    text.remove_prefix(negativeSign.size());
    return true;
  }
  if (StartsWith(text, "+")) text.remove_prefix(1);
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a group separator at the start of text, 0 if there is none. Cultures that group
// with a no-break space also take the plain and the narrow one: people type what they see.
std::size_t GroupSeparatorAt(std::string_view text, const std::string& separator) {
  if (StartsWith(text, separator)) return separator.size();
  if (separator == kNoBreakSpace) {
    if (StartsWith(text, " ")) return 1;
    if (StartsWith(text, kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
  }
  return 0;
}

template <class Int>
bool ParseInteger(std::string_view text, const std::string& negativeSign, Int& out) {
  text = Trim(text);
  bool negative = TakeSign(text, negativeSign);
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  // Accumulate the magnitude as unsigned so that the most negative value fits.
  using Unsigned = std::make_unsigned_t<Int>;
  Unsigned magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1u : 0u);
  if (magnitude > limit) return false;
  out = negative ? static_cast<Int>(0 - magnitude) : static_cast<Int>(magnitude);
  return true;
}

// For "ddd.ddde[-]xxx" with a non-zero digit: the power of ten just above the value, roughly;
// enough to tell a double's overflow from its underflow.
long long DecimalOrder(const std::string& plain) {
  std::size_t e = plain.find('e');
  std::string_view mantissa = std::string_view(plain).substr(0, e);
  long long exponent = 0;
  if (e != std::string::npos) {
    bool negative = plain[e + 1] == '-';
    for (std::size_t i = e + (negative ? 2 : 1); i < plain.size(); ++i) {
      exponent = std::min(exponent * 10 + (plain[i] - '0'), 1'000'000'000LL);
    }
    if (negative) exponent = -exponent;
  }
  std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  long long order = first < point ? static_cast<long long>(point - first)
                                  : -static_cast<long long>(first - point - 1);
  return order + exponent;
}

// True when the number is no larger than the 15-digit text of the largest double,
// 1.79769313486232E+308.
bool AtMostLargestDoubleText(const std::string& plain) {
  if (DecimalOrder(plain) != 309) return false;
  std::string digits;
  for (char c : plain.substr(0, plain.find('e'))) {
    if (IsDigit(c) && (c != '0' || !digits.empty())) digits.push_back(c);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Digit strings compare as the fractions 0.ddd... they stand for.
  return digits <= "179769313486232";
}

}  // namespace

std::string Culture::FormatGeneral(double value, int significantDigits) const {
  if (!std::isfinite(value)) return WriteNonFinite(value, *this);
  int precision = significantDigits > 0 ? significantDigits : 15;
  return WriteGeneral(DigitsSignificant(value, precision), precision, *this);
}

std::string Culture::FormatFixed(double value, int decimals) const {
  if (!std::isfinite(value)) return WriteNonFinite(value, *this);
  decimals = std::max(decimals, 0);
  return WriteFixed(NumberValue::Of(value).Fixed(decimals), decimals, false, *this);
}

std::string Culture::FormatNumber(double value, int decimals) const {
  if (!std::isfinite(value)) return WriteNonFinite(value, *this);
  decimals = std::max(decimals, 0);
  return WriteFixed(NumberValue::Of(value).Fixed(decimals), decimals, true, *this);
}

bool Culture::TryParseDouble(std::string_view text, double& out) const {
  text = Trim(text);
  bool negative = TakeSign(text, data_.negativeSign);
  if (EqualsIgnoreCase(text, "Infinity") || text == "\u221E") {
    out = negative ? -std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::infinity();
    return true;
  }
  if (EqualsIgnoreCase(text, "NaN")) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }

  // Rewritten into the one form from_chars reads, whatever the culture's separators.
  std::string plain;
  std::size_t i = 0;
  int mantissaDigits = 0;
  while (i < text.size()) {
    if (IsDigit(text[i])) {
      plain.push_back(text[i++]);
      ++mantissaDigits;
      continue;
    }
    std::size_t group =
        mantissaDigits > 0 ? GroupSeparatorAt(text.substr(i), data_.groupSeparator) : 0;
    if (group > 0 && i + group < text.size() && IsDigit(text[i + group])) {
      i += group;
      continue;
    }
    break;
  }
  if (StartsWith(text.substr(i), data_.decimalSeparator)) {
    i += data_.decimalSeparator.size();
    plain.push_back('.');
    while (i < text.size() && IsDigit(text[i])) {
      plain.push_back(text[i++]);
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string_view exponent = text.substr(i + 1);
    bool negativeExponent = TakeSign(exponent, data_.negativeSign);
    std::size_t digits = 0;
    while (digits < exponent.size() && IsDigit(exponent[digits])) ++digits;
    if (digits == 0) return false;
    plain.push_back('e');
    if (negativeExponent) plain.push_back('-');
    plain.append(exponent.substr(0, digits));
    i = static_cast<std::size_t>(exponent.data() + digits - text.data());
  }
  if (i != text.size()) return false;

  double magnitude = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
  if (end != plain.data() + plain.size()) return false;
  if (error == std::errc::result_out_of_range) {
    magnitude = DecimalOrder(plain) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    return false;
  }
  // The general form of the largest double rounds up beyond it; reading that text back as
  // infinity would turn a stored finite value into a non-finite one.
  if (std::isinf(magnitude) && AtMostLargestDoubleText(plain)) {
    magnitude = std::numeric_limits<double>::max();
  }
  out = negative ? -magnitude : magnitude;
  return true;
}

bool Culture::TryParseInt(std::string_view text, int& out) const {
  return ParseInteger(text, data_.negativeSign, out);
}

bool Culture::TryParseInt64(std::string_view text, long long& out) const {
  return ParseInteger(text, data_.negativeSign, out);
}

}  // namespace tuft
