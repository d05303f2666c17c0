// `tuftmire simulate`: the files of a short run, repeatable to the byte, the pacing check, the
// comparison of two runs, and the bad input it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using testing::RunAppWith;

// The complete output of a run; the first test also counts the folder's entries against this list.
constexpr const char* kFiles[] = {"statistic.json", "timeline.csv", "purchases.csv",
                                  "levels.csv",     "fields.csv",   "report.html"};

class SimulateCommandTest : public ::testing::Test {
 protected:
  // A run of `seconds` of game time into `out`.
  testing::AppRunResult Simulate(const std::string& out, const std::string& seconds,
                                 std::vector<std::string> more = {}) {
    // The flag takes hours, and std::to_string keeps six decimals: 90 seconds become 0.025000, but
    // 30 become 0.008333, which is 29.9988 seconds. The options in `more` come last.
    std::vector<std::string> args = {
        "simulate", "--quiet", "--seed", "3", "--hours", std::to_string(std::stod(seconds) / 3600),
        "--out",    out};
    args.insert(args.end(), more.begin(), more.end());
    return RunAppWith(args);
  }
  testing::TempDir dir;
};

TEST_F(SimulateCommandTest, TheSameSeedGivesTheSameFiles) {
  const auto first = Simulate((dir / "a").string(), "90");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto second = Simulate((dir / "b").string(), "90");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  for (const char* name : kFiles) {
    // Two empty files would compare as equal, so the first is also checked to have content.
    const std::string a = testing::ReadFile(dir / "a" / name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, testing::ReadFile(dir / "b" / name)) << name;
  }
  // One timeline row per game second, and purchases the bot made.
  const std::string timeline = testing::ReadFile(dir / "a" / "timeline.csv");
  // The header line and one row for each of the 90 seconds, each ended by a newline.
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), '\n'), 1 + 90);
  EXPECT_EQ(timeline.rfind("time_s,field,balance,money_per_s,cut_rate,global_level,drones\n", 0),
            0u);
  const std::string purchases = testing::ReadFile(dir / "a" / "purchases.csv");
  EXPECT_NE(purchases.find(",1,GrassCost,2,20.00\n"), std::string::npos) << purchases;
  const std::string report = testing::ReadFile(dir / "a" / "report.html");
  EXPECT_NE(report.find("<svg"), std::string::npos);
  EXPECT_NE(report.find("Time to finish each field"), std::string::npos);
  // No temporary file is left beside them.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir / "a"))
    ++entries;
  EXPECT_EQ(entries, static_cast<int>(std::size(kFiles)));

  // The two runs side by side.
  const auto compared = RunAppWith({"simulate", "--compare", (dir / "a").string(),
                                    (dir / "b").string(), "--out", (dir / "ab").string()});
  ASSERT_EQ(compared.exitCode, 0) << compared.err;
  const std::string both = testing::ReadFile(dir / "ab" / "report.html");
  EXPECT_NE(both.find("B: " + (dir / "b").string()), std::string::npos);
}

// 0.01 minutes are 0.6 seconds, so a purchase at 10 seconds breaks the first bound, while 1 minute
// allows it. Both runs use the same seed and length, so the bounds alone decide between the two
// exit codes. A broken bound does not end the check: the second one is reported too.
TEST_F(SimulateCommandTest, ExpectationsDecideTheExitCode) {
  testing::WriteFile(dir / "tight.json", R"({"bounds": [
      {"check": "upgradeBought", "field": 1, "upgrade": "GrassCost", "maxMinutes": 0.01},
      {"check": "longestWait", "field": 1, "maxMinutes": 0.1}]})");
  const auto broken =
      Simulate((dir / "out").string(), "30", {"--expect", (dir / "tight.json").string()});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find("tight.json: $.bounds[0]: field 1 GrassCost bought after 0:00:10, "
                            "above the 0.01 minutes allowed\n"),
            std::string::npos)
      << broken.err;
  EXPECT_NE(broken.err.find("tight.json: $.bounds[1]: field 1 waited"), std::string::npos)
      << broken.err;

  testing::WriteFile(dir / "loose.json", R"({"bounds": [
      {"check": "upgradeBought", "field": 1, "upgrade": "GrassCost", "maxMinutes": 1}]})");
  // The same output folder is used again, so a run has to accept the files of an earlier one.
  const auto met =
      Simulate((dir / "out").string(), "30", {"--expect", (dir / "loose.json").string()});
  EXPECT_EQ(met.exitCode, 0) << met.err;
  EXPECT_EQ(met.err, "");
}

TEST_F(SimulateCommandTest, BadInputIsOneLineAndLeavesNothing) {
  // Bad input ends with code 2, while a broken bound or an output folder that cannot be made gives
  // 1. The message gives the file and the JSON path inside it, here $.cutInSecond, so that the
  // entry can be found.
  testing::WriteFile(dir / "bot.json", R"({"cutInSecond": "fast"})");
  const auto badBot =
      Simulate((dir / "out1").string(), "5", {"--bot", (dir / "bot.json").string()});
  EXPECT_EQ(badBot.exitCode, 2);
  EXPECT_TRUE(badBot.Logged(LogLevel::Error, (dir / "bot.json").string() + ": $.cutInSecond"));

  testing::WriteFile(dir / "expect.json", R"({"bounds": [{"check": "fieldFinished"}]})");
  const auto badExpect =
      Simulate((dir / "out2").string(), "5", {"--expect", (dir / "expect.json").string()});
  EXPECT_EQ(badExpect.exitCode, 2);
  EXPECT_NE(badExpect.err.find((dir / "expect.json").string() + ": $.bounds[0]"), std::string::npos)
      << badExpect.err;
  // The expectations are refused before a report is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "out2" / "report.html"));

  std::filesystem::create_directories(dir / "locked");
  ::chmod((dir / "locked").c_str(), 0500);
  // Mode 0500 lets the owner read and enter the folder but create nothing in it. Write permission
  // is given back right after the run, before the checks.
  const auto locked = Simulate((dir / "locked" / "out").string(), "5");
  ::chmod((dir / "locked").c_str(), 0700);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(std::count(locked.err.begin(), locked.err.end(), '\n'), 1) << locked.err;
  }
  // A plain file already has the name of the output folder, so the folder cannot be created.
  testing::WriteFile(dir / "file", "");
  const auto notFolder = Simulate((dir / "file").string(), "5");
  EXPECT_EQ(notFolder.exitCode, 1);
  EXPECT_EQ(notFolder.err.rfind("tuftmire simulate: cannot create the output folder", 0), 0u)
      << notFolder.err;

  // The subcommand alone, with no output folder named, counts as bad input and not as a failed
  // run.
  const auto noOut = RunAppWith({"simulate"});
  EXPECT_EQ(noOut.exitCode, 2);
}

}  // namespace
}  // namespace tuft
