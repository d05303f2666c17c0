#include "engine/text/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tuft {
namespace {

// Every digit of a double's exact expansion fits: at most 767 significant digits.
constexpr int kExactDigits = 780;

// Parses to_chars' scientific form "d.ddddde[+-]xx" into digits and scale.
DecimalDigits FromScientific(const char* text, std::size_t length) {
  DecimalDigits result;
  std::size_t i = 0;
  for (; i < length && text[i] != 'e'; ++i) {
    if (text[i] >= '0' && text[i] <= '9') result.digits.push_back(text[i]);
  }
  int exponent = 0;
  if (i < length)
    std::from_chars(text + i + 1 + (text[i + 1] == '+' ? 1 : 0), text + length, exponent);
  result.scale = exponent + 1;
  return result;
}

// Correctly rounded (to nearest) digits of a positive finite value.
DecimalDigits Printed(double magnitude, int significantDigits) {
  const auto size = static_cast<std::size_t>(significantDigits) + 32;
  std::array<char, 96> small;
  std::vector<char> large(size > small.size() ? size : 0);
  char* buffer = large.empty() ? small.data() : large.data();
  auto result = std::to_chars(buffer, buffer + size, magnitude, std::chars_format::scientific,
                              significantDigits - 1);
  return FromScientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

bool AllZeros(const std::string& text, std::size_t from) {
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                     text.end(), [](char c) { return c == '0'; });
}

void TrimTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.scale = 0;
}

// Keeps the first `keep` digits (keep may be 0: rounding just above the first digit) and adds
// one unit in the last kept place when roundUp.
void Truncate(DecimalDigits& number, int keep, bool roundUp) {
  if (keep < 0) {
    number.digits.clear();
    number.scale = 0;
    return;
  }
  number.digits.resize(static_cast<std::size_t>(keep), '0');
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
      number.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++number.digits[static_cast<std::size_t>(i)];
    } else {
      number.digits.insert(number.digits.begin(), '1');
      ++number.scale;
    }
  }
  TrimTrailingZeros(number);
}

double PowerOfTen(int exponent) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (exponent >= 0 && exponent <= 22) return kExact[exponent];
  return std::pow(10.0, exponent);
}

// The shortest digits that read back as the value lie within half an ulp of its exact value,
// so they round to the same `keep` digits unless a rounding midpoint can lie between the two.
// Decides on them when it cannot (nearly always: the exact expansion costs several times more);
// false sends the value to the exact expansion.
bool RoundShortest(double magnitude, int keep, DecimalDigits& out) {
  // Subnormals have a wider ulp than the estimate below allows for.
  if (!(magnitude >= std::numeric_limits<double>::min())) return false;
  char buffer[40];
  auto printed =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  DecimalDigits shortest = FromScientific(buffer, static_cast<std::size_t>(printed.ptr - buffer));
  const int unitExponent = shortest.scale - keep;  // a unit in the last kept place is 10^this
  if (unitExponent < -300 || unitExponent > 300) return false;
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);
  // Half an ulp in units of the last kept place, doubled for the error of this estimate. Below
  // a twentieth the shortest digits also stay on the exact value's side of a power of ten.
  const double slack = std::ldexp(1.0, binaryExponent - 53) / PowerOfTen(unitExponent);
  if (!(slack < 0.05)) return false;
  // What the shortest digits have beyond `keep`, against a half: tail / 10^length vs 1/2.
  const auto length = static_cast<int>(shortest.digits.size()) - keep;
  std::uint64_t tail = 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < shortest.digits.size();
       ++i) {
    tail = tail * 10 + static_cast<std::uint64_t>(shortest.digits[i] - '0');
  }
  double fromHalf = 0.5;
  bool roundUp = false;
  if (length > 0) {
    const auto whole = static_cast<std::uint64_t>(PowerOfTen(length));
    const std::uint64_t twice = 2 * tail;
    roundUp = twice >= whole;
    fromHalf = static_cast<double>(roundUp ? twice - whole : whole - twice) /
               (2.0 * static_cast<double>(whole));
  }
  if (!(fromHalf > slack)) return false;
  Truncate(shortest, keep, roundUp);
  out = std::move(shortest);
  return true;
}

// Rounds a positive double to `keep` significant digits, half away from zero on its exact value.
DecimalDigits RoundMagnitude(double magnitude, int keep) {
  if (keep < 0) return {};
  // Beyond this every digit of the exact expansion is kept: there is nothing left to round.
  keep = std::min(keep, kExactDigits);
  if (DecimalDigits quick; RoundShortest(magnitude, keep, quick)) return quick;
  DecimalDigits number = Printed(magnitude, keep + 20);
  std::size_t cut = static_cast<std::size_t>(keep);
  // The printed tail "5000..." may itself be a rounding of 4999...; only the exact expansion
  // tells a true half from that.
  if (number.digits[cut] == '5' && AllZeros(number.digits, cut + 1)) {
    number = Printed(magnitude, kExactDigits);
  }
  bool roundUp = number.digits[cut] >= '5';
  Truncate(number, keep, roundUp);
  return number;
}

// The fewest digits that read back as the same float or double.
template <class Real>
DecimalDigits ShortestOf(Real value) {
  assert(std::isfinite(value));
  DecimalDigits number;
  if (value != 0) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific);
    number = FromScientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    TrimTrailingZeros(number);
  }
  number.negative = std::signbit(value);
  return number;
}

}  // namespace

DecimalDigits DigitsSignificant(double value, int significantDigits) {
  assert(std::isfinite(value) && significantDigits >= 1);
  DecimalDigits number;
  if (value != 0) number = RoundMagnitude(std::fabs(value), significantDigits);
  number.negative = std::signbit(value);
  return number;
}

DecimalDigits DigitsShortest(double value) { return ShortestOf(value); }

DecimalDigits DigitsShortest(float value) { return ShortestOf(value); }

DecimalDigits DigitsExact(std::uint64_t magnitude, bool negative) {
  DecimalDigits number;
  if (magnitude != 0) {
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    TrimTrailingZeros(number);
  }
  number.negative = negative;
  return number;
}

void RoundSignificant(DecimalDigits& number, int significantDigits) {
  assert(significantDigits >= 1);
  if (static_cast<int>(number.digits.size()) <= significantDigits) return;
  bool roundUp = number.digits[static_cast<std::size_t>(significantDigits)] >= '5';
  Truncate(number, significantDigits, roundUp);
}

void RoundFixed(DecimalDigits& number, int decimals) {
  if (number.IsZero()) return;
  int keep = number.scale + decimals;
  if (static_cast<int>(number.digits.size()) <= keep) return;
  bool roundUp = keep >= 0 && number.digits[static_cast<std::size_t>(keep)] >= '5';
  Truncate(number, keep, roundUp);
}

}  // namespace tuft
