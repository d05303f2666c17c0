/*
 * Checks how cultures write and read numbers: the general form with a limited number of digits,
 * fixed decimals, grouped thousands, and the parsers for doubles and integers. Fixed tables state
 * the rules, and a round trip over several thousand doubles ties FormatGeneral and TryParseDouble
 * together. What matters there is stability: a written value may lose digits beyond the fifteenth,
 * but reading and writing it again must not change the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "engine/text/Culture.h"

namespace tuft {
namespace {

// Reports a missing culture and goes on with the invariant one. ASSERT_NE cannot be used here,
// since it needs a function that returns void.
const Culture& Named(const char* name) {
  const Culture* culture = Culture::Find(name);
  EXPECT_NE(culture, nullptr) << name;
  return culture ? *culture : Culture::Invariant();
}

// The empty name stands for the invariant culture.
constexpr const char* kAllCultures[] = {"", "en-US", "en-GB", "de-DE", "fr-FR", "ru-RU"};
// The group separator expected for fr-FR and ru-RU; an ordinary space would look the same in a
// failure message but not compare equal.
const std::string kNbsp = "\u00A0";

// The digits are the significant digits to keep: the table uses 15 for doubles and 7 for values
// that come from a float.
struct GeneralCase {
  double value;
  int digits;
  const char* enUs;
  const char* deDe;
};

TEST(CultureNumberTest, GeneralFormMatchesTheDotNetRules) {
  // The exponent form begins when the whole part needs more digits than allowed, so with 15 digits
  // 1e14 is written out and 1e15 is not. For small values it begins below 0.0001. Rounding comes
  // first: 9999999999999999 rounds up to 1E+16. The float 0.1f widened to double is not exactly
  // 0.1, but seven digits hide the difference. Negative zero loses its sign.
  const GeneralCase cases[] = {
      {0.1, 15, "0.1", "0,1"},
      {0.5, 15, "0.5", "0,5"},
      {1e15, 15, "1E+15", "1E+15"},
      {1e14, 15, "100000000000000", "100000000000000"},
      {999999999999999.0, 15, "999999999999999", "999999999999999"},
      {9999999999999999.0, 15, "1E+16", "1E+16"},
      {123456789012345678.0, 15, "1.23456789012346E+17", "1,23456789012346E+17"},
      {-1500, 15, "-1500", "-1500"},
      {1e-5, 15, "1E-05", "1E-05"},
      {0.0001, 15, "0.0001", "0,0001"},
      {0.00012345, 15, "0.00012345", "0,00012345"},
      {1.5e-7, 15, "1.5E-07", "1,5E-07"},
      {1e30, 15, "1E+30", "1E+30"},
      {1.7976931348623157e308, 15, "1.79769313486232E+308", "1,79769313486232E+308"},
      {5e-324, 15, "4.94065645841247E-324", "4,94065645841247E-324"},
      {0.1 + 0.2, 15, "0.3", "0,3"},
      {1.0 / 3.0, 15, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3.0, 15, "0.666666666666667", "0,666666666666667"},
      {0, 15, "0", "0"},
      {-0.0, 15, "0", "0"},
      {123.456, 15, "123.456", "123,456"},
      {static_cast<double>(0.1f), 7, "0.1", "0,1"},
      {1234567.0, 7, "1234567", "1234567"},
      {12345678.0, 7, "1.234568E+07", "1,234568E+07"},
      {3.14159274101257324, 7, "3.141593", "3,141593"},
  };
  for (const GeneralCase& c : cases) {
    EXPECT_EQ(Named("en-US").FormatGeneral(c.value, c.digits), c.enUs) << c.value;
    EXPECT_EQ(Named("de-DE").FormatGeneral(c.value, c.digits), c.deDe) << c.value;
  }
}

TEST(CultureNumberTest, NonFiniteValuesHaveNames) {
  for (const char* name : kAllCultures) {
    const Culture& culture = Named(name);
    EXPECT_EQ(culture.FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(culture.FormatGeneral(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(culture.FormatGeneral(-std::numeric_limits<double>::infinity()), "-Infinity");
    // The number of decimals has no effect on a value that is not finite.
    EXPECT_EQ(culture.FormatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
  }
}

TEST(CultureNumberTest, FixedRoundsHalfAwayFromZeroFromFifteenDigits) {
  const Culture& us = Named("en-US");
  // The value is first taken to 15 digits and then rounded to the decimals. 1.005 is stored
  // slightly too low, but its 15 digits read 1.00500000000000, so it gives 1.01; 1.0049999999 is
  // really lower and gives 1.00. Digits beyond the fifteenth become zeros, as in
  // 123456789012346000. A result of zero has no minus sign.
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {1.25, 1, "1.3"},
      {0.4, 0, "0"},
      {-0.4, 0, "0"},
      {1.005, 2, "1.01"},  // binary 1.00499999...
      {2.675, 2, "2.68"},
      {1.0049999999, 2, "1.00"},
      {0.125, 2, "0.13"},
      {999.96, 1, "1000.0"},
      {1234.5678, 2, "1234.57"},
      {1e20, 0, "100000000000000000000"},
      {123456789012345678.0, 0, "123456789012346000"},
      {0.0, 3, "0.000"},
      {7, 2, "7.00"},
      {100000000000000.5, 0, "100000000000001"},
  };
  for (const Case& c : cases) EXPECT_EQ(us.FormatFixed(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(Named("de-DE").FormatFixed(1234.5, 1), "1234,5");
}

TEST(CultureNumberTest, NumberFormatGroupsThousandsPerCulture) {
  EXPECT_EQ(Named("en-US").FormatNumber(1234.5, 2), "1,234.50");
  EXPECT_EQ(Named("en-GB").FormatNumber(-1234567.891, 2), "-1,234,567.89");
  EXPECT_EQ(Named("de-DE").FormatNumber(1234.5, 2), "1.234,50");
  EXPECT_EQ(Named("fr-FR").FormatNumber(1234.5, 2), "1" + kNbsp + "234,50");
  EXPECT_EQ(Named("ru-RU").FormatNumber(1234567, 0), "1" + kNbsp + "234" + kNbsp + "567");
  // Rounding comes before grouping: 999.999 becomes 1000.00 and so gains a separator.
  EXPECT_EQ(Named("").FormatNumber(999.999, 2), "1,000.00");
  EXPECT_EQ(Named("en-US").FormatNumber(123, 0), "123");
}

struct ParseCase {
  const char* culture;
  const char* text;
  double value;
};

TEST(CultureNumberTest, ParsesSignsExponentsGroupsAndWhiteSpace) {
  // Overflow and underflow still count as parsed and give infinity and 0. The largest double,
  // 1.7976931348623157e308, is written with 15 digits as 1.79769313486232E+308, which lies above
  // the range; that text must read back as the largest double, while one unit more in the last
  // digit gives infinity. The French rows take a no-break, an ordinary and a narrow no-break space
  // between groups.
  const ParseCase cases[] = {
      {"en-US", "0.1", 0.1},
      {"en-US", "  -1500 ", -1500},
      {"en-US", "+42", 42},
      {"en-US", "1E+15", 1e15},
      {"en-US", "1.23456789012346E+17", 1.23456789012346e17},
      {"en-US", "1e-05", 1e-5},
      {"en-US", "1,234,567.5", 1234567.5},
      {"en-US", ".5", 0.5},
      {"en-US", "5.", 5},
      {"en-US", "\t7\n", 7},
      {"en-US", "1e400", std::numeric_limits<double>::infinity()},
      {"en-US", "-1e400", -std::numeric_limits<double>::infinity()},
      {"en-US", "1e-400", 0},
      {"en-US", "1.79769313486232E+308", std::numeric_limits<double>::max()},
      {"en-US", "-1.79769313486232E+308", -std::numeric_limits<double>::max()},
      {"en-US", "1.79769313486233E+308", std::numeric_limits<double>::infinity()},
      {"en-US", "Infinity", std::numeric_limits<double>::infinity()},
      {"en-US", "-infinity", -std::numeric_limits<double>::infinity()},
      {"de-DE", "0,5", 0.5},
      {"de-DE", "1.234,5", 1234.5},
      {"de-DE", "-1,5E-07", -1.5e-7},
      {"fr-FR", "1\u00A0234,5", 1234.5},
      {"fr-FR", "1 234,5", 1234.5},
      {"fr-FR", "1\u202F234,5", 1234.5},
      {"ru-RU", "-0,25", -0.25},
      {"", "3.75", 3.75},
  };
  for (const ParseCase& c : cases) {
    // The start value does not occur in the table, so a parser that returned true without writing
    // a result would be noticed.
    double value = -99;
    EXPECT_TRUE(Named(c.culture).TryParseDouble(c.text, value)) << c.culture << " " << c.text;
    EXPECT_EQ(value, c.value) << c.culture << " " << c.text;
  }
  // NaN is not equal to itself, so it cannot be a row compared with EXPECT_EQ.
  double nan = 0;
  EXPECT_TRUE(Named("en-US").TryParseDouble("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(CultureNumberTest, RejectsTextThatIsNotANumber) {
  // The value column is unused here. White space is refused inside a number, and a group separator
  // is refused at the start or after the decimal separator.
  const ParseCase cases[] = {
      {"en-US", "", 0},      {"en-US", "   ", 0},   {"en-US", "-", 0},     {"en-US", "+", 0},
      {"en-US", ".", 0},     {"en-US", "abc", 0},   {"en-US", "12abc", 0}, {"en-US", "1e", 0},
      {"en-US", "1e+", 0},   {"en-US", "1.2.3", 0}, {"en-US", "--1", 0},   {"en-US", "1 2", 0},
      {"en-US", ",5", 0},    {"en-US", "1.5,0", 0}, {"en-US", "0x10", 0},  {"de-DE", "0,5,", 0},
      {"de-DE", "1,5.3", 0}, {"en-US", "Inf", 0},
  };
  for (const ParseCase& c : cases) {
    double value = 123;
    EXPECT_FALSE(Named(c.culture).TryParseDouble(c.text, value)) << c.culture << " '" << c.text;
    EXPECT_EQ(value, 123) << "a failed parse must leave the output alone";
  }
}

// The stored form of every double: written with 15 digits, read back as the same 15 digits.
TEST(CultureNumberTest, GeneralFormRoundTripsInEveryCulture) {
  // The fixed seed repeats the same values on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937_64 random(20240611);
  // The range reaches below the smallest normal double, where values carry fewer digits, and up to
  // the largest power of ten a double can hold.
  std::uniform_int_distribution<int> exponent(-320, 308);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::vector<double> values = {0,
                                1,
                                -1,
                                0.1,
                                1e15,
                                1e16,
                                123456789012345678.0,
                                -1500,
                                1e-5,
                                5e-324,
                                1.7976931348623157e308,
                                999999999999999.9};
  for (int i = 0; i < 3000; ++i) {
    double v = mantissa(random) * std::pow(10.0, exponent(random));
    // A mantissa near 10 times 1e308 overflows to infinity, and such values are skipped. Odd turns
    // are negated, so both signs are covered.
    if (std::isfinite(v)) values.push_back(i % 2 ? -v : v);
  }
  for (const char* name : kAllCultures) {
    const Culture& culture = Named(name);
    for (double v : values) {
      char expected[64];
      // One digit before the point and 14 after it make 15 significant digits, the same precision
      // FormatGeneral is asked for.
      std::snprintf(expected, sizeof expected, "%.14e", v);
      double rounded = std::strtod(expected, nullptr);
      // 15 digits of the largest doubles round beyond the range; they read back as the largest.
      if (std::isinf(rounded)) rounded = std::copysign(std::numeric_limits<double>::max(), v);
      std::string text = culture.FormatGeneral(v, 15);
      double back = 0;
      ASSERT_TRUE(culture.TryParseDouble(text, back)) << name << " " << text;
      // Compared with the rounded value, not with v, because 15 digits are not enough to identify
      // every double.
      EXPECT_EQ(back, rounded) << name << " " << text;
      // Writing the read value again gives the same text: a save and load cycle is stable.
      EXPECT_EQ(culture.FormatGeneral(back, 15), text) << name;
    }
  }
}

TEST(CultureNumberTest, ParsesIntegersWithSignAndWhiteSpaceOnly) {
  const Culture& us = Named("en-US");
  int value = 0;
  EXPECT_TRUE(us.TryParseInt(" -42 ", value));
  EXPECT_EQ(value, -42);
  EXPECT_TRUE(us.TryParseInt("2147483647", value));
  EXPECT_EQ(value, 2147483647);
  EXPECT_TRUE(us.TryParseInt("-2147483648", value));
  // Written as a subtraction because 2147483648 does not fit in an int, so the literal with a
  // minus sign would have a wider type.
  EXPECT_EQ(value, -2147483647 - 1);
  // Set once before the loop, so the check after it covers all the refused texts together.
  // "2147483648" is one above the range, and "1,000" is refused although the parser for doubles
  // accepts group separators.
  value = 7;
  for (const char* bad : {"", "-", "2147483648", "1.5", "1,000", "12a", "+-1"}) {
    EXPECT_FALSE(us.TryParseInt(bad, value)) << bad;
  }
  EXPECT_EQ(value, 7);
  long long big = 0;
  EXPECT_TRUE(us.TryParseInt64("-9223372036854775808", big));
  EXPECT_EQ(big, std::numeric_limits<long long>::min());
  // One above the largest 64-bit value: it is refused, not wrapped or clamped.
  EXPECT_FALSE(us.TryParseInt64("9223372036854775808", big));
}

}  // namespace
}  // namespace tuft
