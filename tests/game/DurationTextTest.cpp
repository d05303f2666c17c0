/*
 * Checks that a number of seconds becomes a short text of at most two units, first with the
 * default texts and then with formats from the localization table under two cultures.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/Localization.h"
#include "game/DurationText.h"

namespace tuft {
namespace {

class DurationTextTest : public ::testing::Test {
 protected:
  DurationTextTest() : previous_(Culture::Current()) { Culture::SetCurrent("en-US"); }
  ~DurationTextTest() override {
    // The table is shared by the whole process, so formats loaded by one test would otherwise
    // change the texts another expects.
    Localization::Instance().Clear();
    Culture::SetCurrent(previous_);
  }

 private:
  Culture previous_;
};

TEST_F(DurationTextTest, TwoLargestUnitsInWholeSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Smaller units are cut, not rounded: 10000 s is 2 h 46 min 40 s and loses the 40 s, and 1 d 3 h
  // 59 min stays at 3 h.
  const Case cases[] = {
      {0, "0 s"},
      {-30, "0 s"},  // a clock moved back
      {std::numeric_limits<double>::quiet_NaN(), "0 s"},
      {59.9, "59 s"},
      {60, "1 min"},
      {3599, "59 min"},
      {3600, "1 h"},
      {2 * 3600 + 46 * 60 + 40, "2 h 46 min"},
      {86400, "1 d"},
      {86400 + 3 * 3600 + 59 * 60, "1 d 3 h"},
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(DurationTextTest, FormatsComeFromTheTableAndFollowTheCulture) {
  ASSERT_TRUE(Localization::Instance().LoadJson(
      "en", R"({"duration_days": "{0:N0} days", "duration_hours_minutes": "{0}:{1:00}"})", "test"));
  EXPECT_EQ(DurationText::Format(1500 * 86400.0), "1,500 days");
  // The format `{1:00}` pads the minutes to two digits, so 5 becomes 05.
  EXPECT_EQ(DurationText::Format(3600 + 5 * 60), "1:05");
  Culture::SetCurrent("de-DE");
  EXPECT_EQ(DurationText::Format(1500 * 86400.0), "1.500 days");
}

}  // namespace
}  // namespace tuft
