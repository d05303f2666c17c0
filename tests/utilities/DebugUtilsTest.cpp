/*
 * Checks the text DebugUtils::Log writes: the message, dashes up to a set width and a time stamp
 * in the current culture's format. The clock is fixed and the culture chosen in SetUp, so the
 * expected stamps can be literal strings. Both are global, as is the width, so TearDown puts them
 * back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "utilities/DebugUtils.h"

namespace tuft {
namespace {

class DebugUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Culture::SetCurrent("en-US"));
    // A local moment far from any daylight-saving change reads back unchanged through Now().
    Clock::SetFixed(DateTime(2026, 3, 4, 15, 6, 7, 7, DateTimeKind::Local));
  }
  void TearDown() override {
    Clock::Reset();
    Culture::SetCurrent(savedCulture);
    DebugUtils::MaxLogMsgLen = 100;
  }

  // The size check does not stop the test, so an empty log returns early here instead of being
  // indexed.
  std::string OnlyLine() const {
    EXPECT_EQ(log.Lines().size(), 1u);
    if (log.Lines().empty()) return {};
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    return log.Lines()[0].text;
  }

  // Initialised when the fixture is constructed, before SetUp switches to en-US, so it holds the
  // culture to restore.
  Culture savedCulture = Culture::Current();
  LogCapture log;
};

TEST_F(DebugUtilsTest, PadsWithDashesToTheWidthThenStampsTheTime) {
  const std::string stamp = "3:06:07 PM:7";  // long time, ':' and the millisecond unpadded
  struct Case {
    std::string message;
    std::size_t dashes;
  };
  // Dashes fill up to 100 characters: "Hi" gets 98, and 99 characters get 1. A message at or over
  // the width gets none and is not cut.
  const Case cases[] = {
      {"Hi", 98},
      {"", 100},
      {std::string(99, 'x'), 1},
      {std::string(100, 'x'), 0},
      {std::string(120, 'x'), 0},
      {"Gr\u00F6\u00DFe", 95},  // five characters in seven bytes
  };
  for (const Case& c : cases) {
    log.Clear();
    DebugUtils::Log(c.message);
    EXPECT_EQ(OnlyLine(), c.message + std::string(c.dashes, '-') + stamp)
        << "message of " << c.message.size() << " bytes";
  }
}

TEST_F(DebugUtilsTest, WithoutDateTheMessageIsUnchanged) {
  DebugUtils::Log("plain text", false);
  EXPECT_EQ(OnlyLine(), "plain text");
}

TEST_F(DebugUtilsTest, FollowsTheCultureAndTheWidthSetting) {
  ASSERT_TRUE(Culture::SetCurrent("de-DE"));
  Clock::SetFixed(DateTime(2026, 3, 4, 9, 0, 1, 999, DateTimeKind::Local));
  DebugUtils::MaxLogMsgLen = 5;
  // A width of 5 leaves three dashes after "ab".
  DebugUtils::Log("ab");
  EXPECT_EQ(OnlyLine(), "ab---09:00:01:999");
}

}  // namespace
}  // namespace tuft
