// The reminders' schedule of a headless run, read back through the dump's "notifications".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;
using testing::RunAppWith;

// Drives pause and resume through a script with a fixed start time and reads the planned reminders
// from two dumps, one taken while paused and one after the resume. A second test passes malformed
// start times and expects the run to end with exit code 2 and a message that names the option.
TEST(RemindersRunTest, APauseSchedulesTheWeeksRemindersFromTheStartTimeAndAResumeCancelsThem) {
  testing::TempDir dir;
  const std::string paused = (dir / "paused.json").string();
  const std::string resumed = (dir / "resumed.json").string();
  // The order carries the test: the first dump must come before the resume, which empties the
  // schedule, and a frame passes after the resume before the second dump.
  testing::WriteFile(dir / "script.jsonl", "{\"frames\": 2}\n{\"pause\": true}\n{\"dump\": \"" + paused +
                                               "\"}\n{\"pause\": false}\n{\"frames\": 1}\n{\"dump\": \"" +
                                               resumed + "\"}\n");
  const auto run = RunAppWith({"--headless", "--quiet", "--save-dir", dir.Path().string(), "--start-time",
                               "2026-03-10 08:00:00", "--script", (dir / "script.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json schedule = json::parse(testing::ReadFile(dir / "paused.json"))["notifications"];
  // The shipped reminders, 12:00 and 19:30, each with two hours' lead: every one of the week.
  ASSERT_EQ(schedule.size(), 14u);
  // At 08:00 the 12:00 reminder is four hours off, more than its two hours' lead, so the first day
  // counts in full. Two a day over seven days makes 14, and index 13 is the evening of the seventh
  // day, 16 March.
  EXPECT_EQ(schedule[0]["time"], "2026-03-10 12:00:00");
  EXPECT_EQ(schedule[1]["time"], "2026-03-10 19:30:00");
  EXPECT_EQ(schedule[13]["time"], "2026-03-16 19:30:00");
  EXPECT_EQ(schedule[0]["title"], "The grass has grown back");
  EXPECT_TRUE(json::parse(testing::ReadFile(dir / "resumed.json"))["notifications"].empty());
}

TEST(RemindersRunTest, AStartTimeThatIsNoLocalMomentIsACommandLineError) {
  // In turn: a day February does not have, a "T" in place of the space, a time without a date, and
  // an hour past 23.
  for (const char* bad : {"2026-02-30 10:00:00", "2026-03-10T10:00:00", "18:00", "2026-03-10 25:00:00"}) {
    const auto run = RunAppWith({"--headless", "--start-time", bad});
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.err.find("--start-time"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace tuft
