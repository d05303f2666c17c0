#pragma once
// Number text by format specifier, as composite formatting and the culture use it. Standard
// specifiers (a letter and an optional precision): G R F N E P D X; anything else is a custom
// pattern (see CustomNumberFormat.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DecimalDigits.h"

namespace tuft {

class Culture;

// A number as its caller holds it: the precision of its general form depends on the type.
class NumberValue {
 public:
  static NumberValue Of(double value);
  static NumberValue Of(float value);
  static NumberValue OfSigned(std::int64_t value, int bits);
  static NumberValue OfUnsigned(std::uint64_t value, int bits);

  bool IsInteger() const { return kind_ == Kind::Integer; }
  bool IsFinite() const;
  double Real() const { return real_; }  // the double or float value
  // 15 for a double, 7 for a float, enough for every digit of an integer.
  int DefaultPrecision() const;
  DecimalDigits Significant(int digits) const;
  // A double is first taken to its 15 significant digits (a float to 7), then to the decimals:
  // 1.005 with two decimals is 1.01 as its general form "1.005" promises, not the 1.00 of its
  // binary value 1.00499999999999989...
  DecimalDigits Fixed(int decimals) const;
  DecimalDigits Shortest() const;
  // The low `bits` bits of the integer's two's complement, for the hexadecimal format.
  std::uint64_t RawBits() const;
  int Bits() const { return bits_; }

 private:
  enum class Kind { Double, Float, Integer };
  Kind kind_ = Kind::Double;
  double real_ = 0;
  std::uint64_t magnitude_ = 0;
  bool negative_ = false;
  int bits_ = 64;
};

// Fills *error (when given) and returns nothing for an unknown or unfitting specifier.
std::optional<std::string> TryFormatNumber(const NumberValue& value, std::string_view spec,
                                           const Culture& culture, std::string* error);

// Layout of rounded digits; the sign is written only when the digits are not zero.
std::string WriteGeneral(const DecimalDigits& number, int precision, const Culture& culture,
                         char exponentChar = 'E');
std::string WriteFixed(const DecimalDigits& number, int decimals, bool grouped,
                       const Culture& culture);
std::string WriteNonFinite(double value, const Culture& culture);

}  // namespace tuft
