/*
 * Checks a static clock whose reading is either the system time or a fixed time, plus an offset
 * that Advance adds to. SetFixed and Reset both bring the offset back to zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace tuft {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  // The clock's state outlives a test, and this runs after a failed one too, so a fixed time or
  // offset does not reach the next test.
  void TearDown() override { Clock::Reset(); }
};

std::int64_t SystemMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST_F(ClockTest, ReadsTheRealClockByDefault) {
  // Taking system readings on both sides of the clock's own gives exact bounds without a
  // tolerance.
  std::int64_t before = SystemMilliseconds();
  std::int64_t reading = Clock::UnixMilliseconds();
  std::int64_t after = SystemMilliseconds();
  EXPECT_GE(reading, before);
  EXPECT_LE(reading, after);
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  EXPECT_FALSE(Clock::IsFixed());
}

TEST_F(ClockTest, AdvanceShiftsEveryLaterReading) {
  DateTime start(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
  Clock::SetFixed(start);
  EXPECT_EQ(Clock::UtcNow(), start);
  Clock::Advance(3600);
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 3, 1, 11, 0, 0, 500));
  EXPECT_EQ(Clock::Now(), Clock::UtcNow().ToLocal());
  EXPECT_EQ(Clock::UnixMilliseconds(), Clock::UtcNow().ToUnixMilliseconds());
  Clock::Advance(-7200);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 3, 1, 9, 0, 0, 500));
  // The shifts add up: 3600 + 0.5 - 7200 = -3599.5.
  EXPECT_DOUBLE_EQ(Clock::Offset().TotalSeconds(), -3599.5);

  // The offset also moves the real clock.
  Clock::ClearFixed();
  // Zeroes the offset left from above, so the difference measured below is just the day added
  // next.
  Clock::Reset();
  Clock::Advance(86'400);
  double ahead =
      (Clock::UtcNow() - DateTime::FromUnixMilliseconds(SystemMilliseconds())).TotalSeconds();
  // The two readings are taken one after the other, so a few seconds of slack are allowed.
  EXPECT_NEAR(ahead, 86'400, 5);
}

TEST_F(ClockTest, SetFixedTakesLocalTimeAndClearsTheOffset) {
  // If SetFixed kept this offset, the reading below would be 10:01:40.
  Clock::Advance(100);
  DateTime utc(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
  Clock::SetFixed(utc.ToLocal());
  EXPECT_EQ(Clock::UtcNow(), utc);
  Clock::Reset();
  EXPECT_FALSE(Clock::IsFixed());
  EXPECT_EQ(Clock::Offset().Ticks(), 0);
}

TEST_F(ClockTest, RefusesANonFiniteShift) {
  Clock::SetFixed(DateTime(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc));
  LogCapture log;
  Clock::Advance(std::numeric_limits<double>::infinity());
  Clock::Advance(std::nan(""));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 3, 1, 10, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsText("Clock - Advance: the shift must be a finite number of seconds"));
}

}  // namespace
}  // namespace tuft
