/*
 * Checks how Log folds repeated errors and bounds its history. Log's state is static, so the
 * fixture clears it before and after a test and keeps the console quiet meanwhile.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace tuft {
namespace {

class LogTest : public ::testing::Test {
 protected:
  LogTest() {
    Log::ClearHistory();
    Log::SetConsoleEnabled(false);
  }
  ~LogTest() override {
    Log::ClearHistory();
    Log::SetConsoleEnabled(true);
  }

  // Compares whole texts, so a "(repeated 10 times) ..." line does not count as the message it
  // repeats.
  static std::size_t HistoryCount(const std::string& text) {
    std::size_t count = 0;
    for (const LogLine& line : Log::History()) count += line.text == text ? 1 : 0;
    return count;
  }
};

// An error in every cut once wrote a line a cut, all of them kept.
TEST_F(LogTest, ARepeatedErrorIsWrittenOnceAndThenCounted) {
  LogCapture capture;
  for (int i = 0; i < 3465; ++i) {
    Log::Error("Particle \"Nope\" not found.");
    // Fires at i = 0, 100, ... 3400, which makes the 35 lines expected below.
    if (i % 100 == 0) Log::Info("frame");
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 3465u) << "sinks still see every line";
  EXPECT_EQ(HistoryCount("Particle \"Nope\" not found."), 1u);
  EXPECT_EQ(HistoryCount("(repeated 10 times) Particle \"Nope\" not found."), 1u);
  EXPECT_EQ(HistoryCount("(repeated 1000 times) Particle \"Nope\" not found."), 1u);
  EXPECT_EQ(HistoryCount("frame"), 35u) << "information lines are never folded";

  Log::FlushRepeats();
  // The flush writes the full total, not the number since the 1000 line.
  EXPECT_EQ(HistoryCount("(repeated 3465 times) Particle \"Nope\" not found."), 1u);
  Log::FlushRepeats();
  EXPECT_EQ(HistoryCount("(repeated 3465 times) Particle \"Nope\" not found."), 1u)
      << "a count is reported once";

  // Another level of the same text is another line.
  Log::Warning("Particle \"Nope\" not found.");
  // One from the first Error and one from this Warning.
  EXPECT_EQ(HistoryCount("Particle \"Nope\" not found."), 2u);
}

TEST_F(LogTest, TheHistoryKeepsOnlyTheLatestLines) {
  for (std::size_t i = 0; i < Log::kHistoryLimit + 500; ++i) {
    Log::Error("line " + std::to_string(i));
  }
  ASSERT_EQ(Log::History().size(), Log::kHistoryLimit);
  EXPECT_EQ(Log::History().front().text, "line 500");
  EXPECT_EQ(Log::History().back().text, "line " + std::to_string(Log::kHistoryLimit + 499));
}

}  // namespace
}  // namespace tuft
