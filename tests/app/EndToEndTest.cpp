// The real binary, spawned as a player or a check script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace tuft {
namespace {

// The test executables live in <build>/tests/, the game in <build>/.
std::filesystem::path GameBinary() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  // For /b/tests/x the two parent steps give /b/tests and then /b, so the result is /b/tuftmire.
  // If the link cannot be read the path is empty, which SetUp treats as a game that is not there.
  return error ? std::filesystem::path() : self.parent_path().parent_path() / "tuftmire";
}

struct Spawned {
  // Stays -1 when no exit code exists, because the pipe could not be opened or the program was
  // ended by a signal.
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

Spawned Spawn(const std::string& environment, const std::string& arguments) {
  // The shell runs this line. The quotes keep a path with spaces in one piece, but a path that
  // itself holds a single quote would break it. The environment text goes in front as a command
  // prefix, such as "env -u DISPLAY".
  const std::string command =
      environment + " '" + GameBinary().string() + "' " + arguments + " 2>&1";
  Spawned result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
  // Called after the output has been read to its end: pclose waits for the child, which could
  // otherwise block on a full pipe.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test's body from running, so a build without the game reports
    // skipped tests and not failed ones.
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "no " << GameBinary();
  }
  testing::TempDir dir_;
};

TEST_F(EndToEndTest, HeadlessScriptedRunWritesTheDump) {
  testing::WriteFile(dir_ / "s.jsonl",
                     "{\"frames\": 30}\n{\"dump\": \"" + (dir_ / "d.json").string() + "\"}\n");
  const Spawned run = Spawn("env -u DISPLAY -u SDL_VIDEODRIVER",
                            "--headless --seconds 1 --quiet --save-dir '" + dir_.Path().string() +
                                "' --script '" + (dir_ / "s.jsonl").string() + "'");
  // Must hold before the dump is read, as a failed run may not have written one.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const auto dump = nlohmann::json::parse(testing::ReadFile(dir_ / "d.json"));
  EXPECT_TRUE(dump["prefs"].is_object());
  EXPECT_TRUE(dump["log"].is_array());
}

TEST_F(EndToEndTest, NoDisplayIsOneClearLine) {
  // No --headless here, so the game needs a window. SDL_VIDEODRIVER is cleared too, since a driver
  // chosen there could work without a display.
  const Spawned run = Spawn("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "--seed 1 --save-dir '" + dir_.Path().string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  // The captured text includes stderr, so a single newline means that no library or log line came
  // along with the message.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
}

// A designer's number beyond a double once aborted the program from inside the JSON parser.
TEST_F(EndToEndTest, BrokenDataIsOneClearLineAndExitOne) {
  std::filesystem::copy(std::filesystem::path(TUFT_DATA_DIR), dir_ / "data",
                        std::filesystem::copy_options::recursive);
  const auto stages = dir_ / "data" / "economy" / "stages.json";
  std::string text = testing::ReadFile(stages);
  // Changes the first "2.5" in the file, three characters long; if the shipped data no longer held
  // it, replace would throw and fail the test.
  text.replace(text.find("2.5"), 3, "2e999");
  testing::WriteFile(stages, text);
  const std::string options = "--data-dir '" + (dir_ / "data").string() + "'";
  const Spawned run = Spawn("env -u DISPLAY -u SDL_VIDEODRIVER",
                            "--headless --seconds 1 --quiet " + options + " --save-dir '" +
                                (dir_ / "save").string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "[error] " + stages.string() +
                            ": is not valid JSON: number overflow parsing '2e999'\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save" / "tuftmire.db")) << "no save is made";

  const Spawned check = Spawn("", "check-data " + options);
  EXPECT_EQ(check.exitCode, 1);
  // The earlier run was given --quiet and this one is not, yet both must print the same error
  // line.
  EXPECT_EQ(check.output, run.output);
  // Without --data-dir the program uses its default data, which has to pass as it stands.
  const Spawned shipped = Spawn("", "check-data");
  EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
}

TEST_F(EndToEndTest, BadOptionExitsWithTwo) {
  const Spawned run = Spawn("", "--size big");
  // A line that cannot be parsed exits with 2, so a script can tell it from the 1 of a failed run.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--size"), std::string::npos);
}

}  // namespace
}  // namespace tuft
