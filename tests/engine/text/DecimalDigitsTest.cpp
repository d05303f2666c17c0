#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/text/DecimalDigits.h"

namespace tuft {
namespace {

// The reference: every digit of the exact binary value, rounded half away from zero by hand.
DecimalDigits ExactlyRounded(double value, int keep) {
  DecimalDigits number;
  number.negative = std::signbit(value);
  if (value == 0) return number;
  std::vector<char> text(1200);
  auto end = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                           std::chars_format::scientific, 780);
  std::string all(text.data(), end.ptr);
  const std::size_t e = all.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (all[i] != '.') digits.push_back(all[i]);
  }
  int scale = std::stoi(all.substr(e + 1)) + 1;
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
      digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++scale;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  number.digits = digits;
  number.scale = digits.empty() ? 0 : scale;
  return number;
}

void ExpectSameAsExact(double value, int keep) {
  const DecimalDigits got = DigitsSignificant(value, keep);
  const DecimalDigits want = ExactlyRounded(value, keep);
  EXPECT_EQ(got.digits, want.digits) << value << " to " << keep;
  EXPECT_EQ(got.scale, want.scale) << value << " to " << keep;
  EXPECT_EQ(got.negative, want.negative) << value << " to " << keep;
}

// Digits are decided on the shortest text of a value where that is safe: near a midpoint, a
// power of ten or the ends of the range the exact expansion must still decide.
TEST(DecimalDigitsTest, SignificantDigitsAreThoseOfTheExactValue) {
  const double edges[] = {
      0.5, 2.5, 0.125, 1.005, 1.0 / 3, 2.0 / 3, 0.1 + 0.2, 1234.5600000000002, 999999999999999.5,
      9999999999999998.0, 1e15, 1e22, 1e23, 123456789012345678.0, 0.30000000000000004,
      std::nextafter(1e16, 0.0), std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0),
      std::nextafter(0.5, 0.0), 1.25e-300, 5e-324, std::numeric_limits<double>::min(),
      std::numeric_limits<double>::max(), -7.125, 1e-5, 4.35, 8.345, 0.015,
      // Shortest texts ending in a 5 just after the 15th digit while the exact value is below.
      5.0337455978494248, 8.7942319569285345, -3.7529241859992348e200};
  for (double value : edges) {
    for (int keep : {1, 2, 3, 7, 14, 15, 16, 17, 20}) ExpectSameAsExact(value, keep);
  }
}

TEST(DecimalDigitsTest, RandomValuesOfEveryMagnitudeRoundAsTheirExactValue) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 40);
  std::uniform_int_distribution<int> places(0, 4);
  for (int i = 0; i < 20000; ++i) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    // Money-like values: a few decimals and their sums and lerps.
    if (i % 3 == 0) value = std::round(value * std::pow(10.0, places(random))) / 1000.0;
    for (int keep : {7, 15}) ExpectSameAsExact(value, keep);
  }
  // Values whose digit after the cut is a 5, with and without something behind it.
  for (int i = 0; i < 2000; ++i) {
    const double base = std::floor(mantissa(random) * 1e6);
    for (double offset : {0.5, 0.5000000001, 0.4999999999}) {
      const double value = (base + offset) / 1e3;
      for (int keep : {4, 6, 7, 9}) ExpectSameAsExact(value, keep);
    }
  }
}

}  // namespace
}  // namespace tuft
