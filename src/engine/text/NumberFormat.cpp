/*
 * Turns a number and a format specifier into text. TryFormatNumber picks the route: non-finite
 * values and an empty specifier first, then a letter with digits, and whatever remains goes to the
 * custom pattern formatter. NumberValue remembers what type the number came from and yields its
 * digits rounded to a requested count; WriteGeneral, WriteFixed and WriteExponential only place
 * those digits, signs and separators. They do not round, so a caller must round to the same
 * precision that it passes to the layout.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/text/Culture.h"
#include "engine/text/CustomNumberFormat.h"

namespace tuft {
namespace {

// Index into 0.d1 d2 d3 ...; the trimmed trailing zeros read as '0'.
char DigitAt(const DecimalDigits& number, int index) {
  // A negative index stands for the zeros between the decimal point and the first digit of a small
  // number, which WriteFixed depends on.
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

// The sign is written for positive exponents too. Exponent 5 gives E+05 with minDigits 2 and E+005
// with 3; longer exponents are not cut.
void AppendExponent(std::string& out, int exponent, char exponentChar, int minDigits) {
  out.push_back(exponentChar);
  out.push_back(exponent < 0 ? '-' : '+');
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) {
    out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  out += digits;
}

// Expects digits rounded to decimals + 1 places. 1234.5 with two decimals arrives as digits 123
// and scale 4, and becomes 1.23E+003 with a point as separator.
std::string WriteExponential(const DecimalDigits& number, int decimals, char exponentChar,
                             const Culture& culture) {
  std::string out;
  if (number.negative && !number.IsZero()) out += culture.NegativeSign();
  out.push_back(DigitAt(number, 0));
  if (decimals > 0) {
    out += culture.DecimalSeparator();
    for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(number, i));
  }
  // The first digit stands before the separator, so the exponent is one less than the scale. Zero
  // has no first digit, hence the fixed exponent 0.
  AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, exponentChar, 3);
  return out;
}

std::string WriteDecimal(const NumberValue& value, int minDigits, const Culture& culture) {
  DecimalDigits number = value.Fixed(0);
  std::string digits;
  // Running to the scale rather than the digit count restores trimmed zeros: 1500 is held as 15
  // with scale 4.
  for (int i = 0; i < number.scale; ++i) digits.push_back(DigitAt(number, i));
  // The minimum width counts digits only; the sign comes on top, so -7 with width 3 gives -007.
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  if (digits.empty()) digits = "0";
  return (number.negative && !number.IsZero() ? culture.NegativeSign() : std::string()) + digits;
}

std::string WriteHex(const NumberValue& value, int minDigits, bool upper) {
  static constexpr char kUpper[] = "0123456789ABCDEF";
  static constexpr char kLower[] = "0123456789abcdef";
  std::uint64_t bits = value.RawBits();
  std::string digits;
  // The body runs before the test so that zero still yields one digit. Digits come out lowest
  // first, hence the insertion at the front.
  do {
    digits.insert(digits.begin(), (upper ? kUpper : kLower)[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  return digits;
}

// F2 is standard, while 0.00 and F2x are custom patterns. A lone unknown letter also counts as
// standard, so it ends as an error in TryFormatNumber and is not tried as a pattern.
bool IsStandardSpec(std::string_view spec) {
  if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0]))) return false;
  for (std::size_t i = 1; i < spec.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(spec[i]))) return false;
  }
  return true;
}

std::optional<std::string> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

NumberValue NumberValue::Of(double value) {
  NumberValue v;
  v.kind_ = Kind::Double;
  v.real_ = value;
  return v;
}

// Widening a float to double is exact, so Shortest can cast it back without loss; the kind keeps
// the smaller precision.
NumberValue NumberValue::Of(float value) {
  NumberValue v;
  v.kind_ = Kind::Float;
  v.real_ = value;
  return v;
}

NumberValue NumberValue::OfSigned(std::int64_t value, int bits) {
  NumberValue v;
  v.kind_ = Kind::Integer;
  v.negative_ = value < 0;
  // Negating through unsigned arithmetic keeps the magnitude of the most negative value.
  v.magnitude_ =
      v.negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // A double cannot hold every 64-bit integer exactly, so the digits of integers are taken from
  // magnitude_ and not from here.
  v.real_ = static_cast<double>(value);
  v.bits_ = bits;
  return v;
}

NumberValue NumberValue::OfUnsigned(std::uint64_t value, int bits) {
  NumberValue v;
  v.kind_ = Kind::Integer;
  v.magnitude_ = value;
  v.real_ = static_cast<double>(value);
  v.bits_ = bits;
  return v;
}

bool NumberValue::IsFinite() const { return kind_ == Kind::Integer || std::isfinite(real_); }

int NumberValue::DefaultPrecision() const {
  switch (kind_) {
    case Kind::Double:
      return 15;
    case Kind::Float:
      return 7;
    case Kind::Integer:
      // The largest unsigned 64-bit value has 20 digits.
      return 20;
  }
  return 15;
}

// digits must be at least 1. Integers start from their exact digits, so nothing is lost before the
// rounding.
DecimalDigits NumberValue::Significant(int digits) const {
  if (kind_ != Kind::Integer) return DigitsSignificant(real_, digits);
  DecimalDigits number = DigitsExact(magnitude_, negative_);
  RoundSignificant(number, digits);
  return number;
}

DecimalDigits NumberValue::Fixed(int decimals) const {
  DecimalDigits number = kind_ == Kind::Integer ? DigitsExact(magnitude_, negative_)
                                                : DigitsSignificant(real_, DefaultPrecision());
  RoundFixed(number, decimals);
  return number;
}

DecimalDigits NumberValue::Shortest() const {
  switch (kind_) {
    case Kind::Double:
      return DigitsShortest(real_);
    case Kind::Float:
      // The cast matters: as a double, 0.1f would need many more digits to read back than the 0.1
      // that identifies the float.
      return DigitsShortest(static_cast<float>(real_));
    case Kind::Integer:
      return DigitsExact(magnitude_, negative_);
  }
  return {};
}

std::uint64_t NumberValue::RawBits() const {
  std::uint64_t bits = negative_ ? 0 - magnitude_ : magnitude_;
  // For -1 with 32 bits the negation sets all 64 bits and the mask leaves FFFFFFFF. Width 64 is
  // handled apart because shifting a 64-bit value by 64 is undefined.
  return bits_ >= 64 ? bits : bits & ((std::uint64_t{1} << bits_) - 1);
}

std::string WriteNonFinite(double value, const Culture& culture) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? culture.NegativeSign() + "Infinity" : std::string("Infinity");
}

std::string WriteGeneral(const DecimalDigits& number, int precision, const Culture& culture,
                         char exponentChar) {
  if (number.IsZero()) return "0";
  std::string out;
  if (number.negative) out += culture.NegativeSign();
  int exponent = number.scale - 1;
  int count = static_cast<int>(number.digits.size());
  // Plain notation covers exponents from -4 to precision - 1. 0.0001 stays plain and 0.00001
  // becomes 1E-05; 123456 rounded to three digits has exponent 5 and becomes 1.23E+05.
  if (exponent > -5 && exponent < precision) {
    if (number.scale <= 0) {
      out += "0";
      out += culture.DecimalSeparator();
      // 0.0001 has digit 1 and scale -3, so three zeros go between the separator and the digit.
      out.append(static_cast<std::size_t>(-number.scale), '0');
      out += number.digits;
    } else {
      for (int i = 0; i < number.scale; ++i) out.push_back(DigitAt(number, i));
      if (count > number.scale) {
        out += culture.DecimalSeparator();
        out.append(number.digits, static_cast<std::size_t>(number.scale));
      }
    }
    return out;
  }
  out.push_back(number.digits[0]);
  if (count > 1) {
    out += culture.DecimalSeparator();
    out.append(number.digits, 1);
  }
  AppendExponent(out, exponent, exponentChar, 2);
  return out;
}

// Digits beyond the requested decimals are dropped, not rounded, so number must already be rounded
// to them.
std::string WriteFixed(const DecimalDigits& number, int decimals, bool grouped,
                       const Culture& culture) {
  std::string out;
  if (number.negative && !number.IsZero()) out += culture.NegativeSign();
  if (number.scale <= 0) {
    out += "0";
  } else {
    for (int i = 0; i < number.scale; ++i) {
      out.push_back(DigitAt(number, i));
      // Counts the integer digits still to come. For 1234567 it is 6 after the 1 and 3 after the
      // 4, which gives 1,234,567 with a comma; the test for left > 0 prevents a separator at the
      // end.
      int left = number.scale - 1 - i;
      if (grouped && left > 0 && left % 3 == 0) out += culture.GroupSeparator();
    }
  }
  if (decimals > 0) {
    out += culture.DecimalSeparator();
    // 0.005 has scale -2, so with three decimals the indexes are -2, -1 and 0 and the digits read
    // 005.
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(number, number.scale + i));
  }
  return out;
}

std::optional<std::string> TryFormatNumber(const NumberValue& value, std::string_view spec,
                                           const Culture& culture, std::string* error) {
  // Tested before the specifier is looked at, so NaN and the infinities give their words whatever
  // the specifier, without an error.
  if (!value.IsFinite()) return WriteNonFinite(value.Real(), culture);
  if (spec.empty()) {
    int precision = value.DefaultPrecision();
    return WriteGeneral(value.Significant(precision), precision, culture);
  }
  if (!IsStandardSpec(spec)) return TryFormatCustomNumber(value, spec, culture, error);
  // At most nine digits can follow the letter after this check, so atoi below cannot overflow an
  // int.
  if (spec.size() > 10) {
    return Fail(error, "the precision of format '" + std::string(spec) + "' is too large");
  }
  char letter = spec[0];
  bool upper = std::isupper(static_cast<unsigned char>(letter)) != 0;
  bool hasPrecision = spec.size() > 1;
  int precision = hasPrecision ? std::atoi(std::string(spec.substr(1)).c_str()) : 0;
  // Bounds the zeros a specifier can ask for: F340 passes and F341 is refused.
  if (precision > 340) {
    return Fail(error, "the precision of format '" + std::string(spec) + "' is too large");
  }
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'G': {
      // G0 means the same as a plain G.
      int digits = precision > 0 ? precision : value.DefaultPrecision();
      return WriteGeneral(value.Significant(digits), digits, culture, upper ? 'E' : 'e');
    }
    case 'R': {
      // The precision here only decides when exponent notation begins; the shortest digits are not
      // cut to it, and a precision in the specifier has no effect.
      return WriteGeneral(value.Shortest(), value.DefaultPrecision(), culture, upper ? 'E' : 'e');
    }
    case 'F':
    case 'N': {
      int decimals = hasPrecision ? precision : 2;
      return WriteFixed(value.Fixed(decimals), decimals, std::toupper(letter) == 'N', culture);
    }
    case 'E': {
      int decimals = hasPrecision ? precision : 6;
      // One more significant digit than decimals, for the digit before the separator.
      return WriteExponential(value.Significant(decimals + 1), decimals, upper ? 'E' : 'e',
                              culture);
    }
    case 'P': {
      int decimals = hasPrecision ? precision : 2;
      // Rounding happens before the shift by 100, hence two extra decimals. 0.1234 with one
      // decimal is rounded to 0.123, and raising the scale by 2 makes it 12.3. Zero is not
      // shifted, since a higher scale would only add leading zeros.
      DecimalDigits number = value.Fixed(decimals + 2);
      if (!number.IsZero()) number.scale += 2;
      return WriteFixed(number, decimals, true, culture) + culture.PercentSuffix();
    }
    case 'D':
      if (!value.IsInteger()) {
        return Fail(error, "format '" + std::string(spec) + "' needs an integer argument");
      }
      // For D and X the precision is a minimum number of digits, 0 when none is given.
      return WriteDecimal(value, precision, culture);
    case 'X':
      if (!value.IsInteger()) {
        return Fail(error, "format '" + std::string(spec) + "' needs an integer argument");
      }
      return WriteHex(value, precision, upper);
    default:
      return Fail(error, "unknown format specifier '" + std::string(spec) + "'");
  }
}

}  // namespace tuft
