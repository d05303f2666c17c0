/*
 * Checks FormatWith, which fills numbered placeholders using the current culture. The fixture pins
 * en-US before each test and restores the earlier culture afterwards, so a test may switch it
 * freely.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "utilities/StringExtension.h"

namespace tuft {
namespace {

// Pins the current culture for one test.
class StringExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override { Culture::SetCurrent(*Culture::Find("en-US")); }
  void TearDown() override { Culture::SetCurrent(saved_); }

 private:
  Culture saved_ = Culture::Current();
};

TEST_F(StringExtensionTest, FormatWithFillsDesignerFormats) {
  // The format "0" keeps no decimals and rounds, so 12.6 becomes 13.
  EXPECT_EQ(StringExtension::FormatWith("+{0:0}", 12.6), "+13");
  EXPECT_EQ(StringExtension::FormatWith("Level {0}", 3), "Level 3");
  EXPECT_EQ(StringExtension::FormatWith("${0}", "1.5K"), "$1.5K");
  EXPECT_EQ(StringExtension::FormatWith("{0} x{1:0} {2}", "collect", 2.0f, "10K"),
            "collect x2 10K");
  EXPECT_EQ(StringExtension::FormatWith("{0}", 1234567.891), "1234567.891");
  EXPECT_EQ(StringExtension::FormatWith("{0}", 1e20), "1E+20");
  EXPECT_EQ(StringExtension::FormatWith("{{literal}}"), "{literal}");
  std::vector<FormatArg> args{1, 2};
  EXPECT_EQ(StringExtension::FormatWith("{1}-{0}", args), "2-1");
  Culture::SetCurrent(*Culture::Find("de-DE"));
  // 2.25 is exact in binary, so this is a true tie: it rounds up to 2.3, written with the German
  // comma.
  EXPECT_EQ(StringExtension::FormatWith("{0:0.0}", 2.25), "2,3");
}

TEST_F(StringExtensionTest, FormatWithMissingArgumentReturnsTheFormat) {
  LogCapture log;
  // One bad placeholder gives up the whole format: {0} stays unfilled although its argument was
  // passed.
  EXPECT_EQ(StringExtension::FormatWith("{term} {0}", 5), "{term} {0}");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(StringExtension::FormatWith("Level {1}", 5), "Level {1}");
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace tuft
