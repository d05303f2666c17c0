#pragma once
// The decimal digits of a number, rounded the way the number text needs them: half away from
// zero. A double's significant digits are decided on its exact binary value, never on a text
// that was already rounded once.
// value = 0.d1 d2 d3 ... x 10^scale; zero has no digits; trailing zeros are trimmed.
#include <cstdint>
#include <string>

namespace tuft {

struct DecimalDigits {
  std::string digits;
  int scale = 0;
  bool negative = false;

  bool IsZero() const { return digits.empty(); }
};

// Finite values only; the sign is kept in `negative` even when the digits round to zero.
DecimalDigits DigitsSignificant(double value, int significantDigits);  // significantDigits >= 1
// The fewest digits that read back as exactly this double (or this float).
DecimalDigits DigitsShortest(double value);
DecimalDigits DigitsShortest(float value);
DecimalDigits DigitsExact(std::uint64_t magnitude, bool negative);

// Rounding of digits already at hand, half away from zero on those digits.
void RoundSignificant(DecimalDigits& number, int significantDigits);
void RoundFixed(DecimalDigits& number, int decimals);  // decimals may be negative (tens, ...)

}  // namespace tuft
