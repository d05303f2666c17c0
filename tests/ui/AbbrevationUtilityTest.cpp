/*
 * Checks the texts that two classes of the same name, one of the game and one of a library, give
 * for large numbers, and the English ordinals of integers. Digits are cut, not rounded, so 999.99
 * reads 999.9. The main table runs under three cultures with the same expected texts; the other
 * tests cover the suffix rows, lower case, values that are no numbers, and the points where single
 * and double precision part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Culture.h"
#include "ui/AbbrevationUtility.h"
#include "ui/IntegerUtils.h"
#include "utilities/AbbrevationUtility.h"

namespace tuft {
namespace {

using GameCopy = tuft::AbbrevationUtility;
using LibraryCopy = tuft::Utilities::AbbrevationUtility;

class AbbreviationTest : public ::testing::Test {
 protected:
  ~AbbreviationTest() override { Culture::SetCurrent(previous); }
  // Read when the fixture is built, before a test body can switch the culture.
  const Culture& previous = Culture::Current();
};

struct Case {
  double number;
  const char* text;
};

const Case kDoubleCases[] = {
    {0, "0"},
    {5, "5"},
    {12.345, "12.3"},
    {999.99, "999.9"},
    {0.05, "0.0"},
    {-0.55, "-0.5"},
    {0.00001, "1E-05"},
    {1000, "1K"},
    {1500, "1.5K"},
    {1050, "1.05K"},
    {12345, "12.3K"},
    {123456, "123.4K"},
    {999999, "999.9K"},
    {1234567, "1.23M"},
    {-1500, "-1.5K"},
    {-123456, "-123.K"},
    {-999.99, "-999.9"},
    {5e9, "5B"},
    {1.5e12, "1.5T"},
    {1e15, "1Q"},
    {2.5e18, "2.5AA"},
    {7.77e21, "7.77BB"},
    {1e93, "1ZZ"},
    {1e96, "1000ZZ"},
    {1e97, "1000ZZ"},
};

TEST_F(AbbreviationTest, TheGameCopyCutsEveryAmountAsTheTableSays) {
  // German and French write a decimal comma; the texts must keep the point all the same.
  for (const char* culture : {"en-US", "de-DE", "fr-FR"}) {
    ASSERT_TRUE(Culture::SetCurrent(culture));
    for (const Case& item : kDoubleCases) {
      EXPECT_EQ(GameCopy::AbbreviateNumber(item.number), item.text)
          << culture << " " << item.number;
    }
  }
}

TEST_F(AbbreviationTest, TheTableHasThirtyOneRowsAThousandApart) {
  const auto& table = GameCopy::Abbrevations();
  ASSERT_EQ(table.size(), 31u);
  const char* expected[] = {"K",  "M",  "B",  "T",  "Q",  "AA", "BB", "CC", "DD", "EE", "FF",
                            "GG", "HH", "II", "JJ", "KK", "LL", "MM", "NN", "OO", "PP", "QQ",
                            "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};
  int exponent = 3;
  std::size_t row = 0;
  for (const auto& [threshold, suffix] : table) {
    // Parsed from text such as "1e93" rather than multiplied up by a thousand, so no rounding
    // error builds up and an exact comparison is possible. The last row is 3 + 30 * 3 = 93.
    EXPECT_EQ(threshold, std::stod("1e" + std::to_string(exponent))) << suffix;
    EXPECT_EQ(suffix, expected[row]);
    exponent += 3;
    ++row;
  }
}

TEST_F(AbbreviationTest, LowerCaseSuffixesOnRequest) {
  EXPECT_EQ(GameCopy::AbbreviateNumber(1500.0, false), "1.5k");
  EXPECT_EQ(GameCopy::AbbreviateNumber(2.5e18, false), "2.5aa");
  EXPECT_EQ(GameCopy::AbbreviateNumber(12.345, false), "12.3");
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(2.5e9f, false), "2.5b");
}

TEST_F(AbbreviationTest, ValuesThatAreNoNumbersStillGiveText) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(GameCopy::AbbreviateNumber(std::nan("")), "NaN");
  // Infinity lies beyond all thresholds and takes the last suffix, and its name is cut to four
  // characters like a number: "Infi", or "-Inf" with the sign.
  EXPECT_EQ(GameCopy::AbbreviateNumber(inf), "InfiZZ");
  EXPECT_EQ(GameCopy::AbbreviateNumber(-inf), "-InfZZ");
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(std::nanf("")), "NaN");
}

TEST_F(AbbreviationTest, TheSinglePrecisionOverloadsDifferOnlyWhereTheirPrecisionDoes) {
  ASSERT_TRUE(Culture::SetCurrent("en-US"));
  // The game's float overload widens first; only a small value's text has 7 digits.
  EXPECT_EQ(GameCopy::AbbreviateNumber(1234.5f), "1.23K");
  EXPECT_EQ(GameCopy::AbbreviateNumber(0.1f), "0.1");
  EXPECT_EQ(GameCopy::AbbreviateNumber(1e-5f), "1E-05");
  EXPECT_EQ(GameCopy::AbbreviateNumber(static_cast<double>(1e-5f)), "9.9")
      << "9.99999974737875E-06, cut after one decimal";
  // The widened value divides to just under 2, and cutting it leaves 1.99.
  EXPECT_EQ(GameCopy::AbbreviateNumber(1999.9999f), "1.99K");
  EXPECT_EQ(GameCopy::AbbreviateNumber(1e30f), "1.00EE")
      << "the widened float is 1.00000001504747E+30";

  // The library divides in single precision and writes 7 digits: 1.9999999 reads 2.
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(1999.9999f), "2K");
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(1500.0f), "1.5K");
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(-1500.0f), "-1.5K");
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(999.99f), "999.9");
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(1234567.0f), "1.23M");
  // The E is not part of a suffix: 2.5e18 / 1e9 is written 2.5E+09, cut to "2.5E", and then B is
  // added.
  EXPECT_EQ(LibraryCopy::AbbreviateNumber(2.5e18f), "2.5EB") << "B is its last suffix";
  EXPECT_EQ(LibraryCopy::Abbrevations().size(), 3u);
}

TEST(IntegerUtilsTest, WritesEnglishOrdinals) {
  // 11, 12 and 13 take "th" despite their last digit, also at the end of 111 to 113, while 1002
  // goes by its 2. Negative numbers take "th" throughout, so -21 differs from 21.
  const std::pair<int, const char*> cases[] = {
      {0, "0th"},       {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
      {11, "11th"},     {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
      {23, "23rd"},     {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"},
      {1002, "1002nd"}, {-1, "-1th"},   {-21, "-21th"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(IntegerUtils::ToOrdinal(number), text);
}

}  // namespace
}  // namespace tuft
