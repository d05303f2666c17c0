// The whole game, headless and paced at real time, on SDL's disk driver: the ambient loop reaches
// the output with sound on, and silence does with the stored switch off. Each run takes 4 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/AppRun.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

constexpr double kSeconds = 4;
constexpr std::size_t kBytesPerSecond = 44100 * 2 * 2;  // stereo, 16-bit

class HeadlessAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.Set("SDL_AUDIODRIVER", "disk");
    environment_.Set("SDL_DISKAUDIOFILE", output_.string());
  }

  // Runs the game and returns the peak of what it wrote (-1 when it wrote too little).
  int RunAndListen() {
    const auto start = std::chrono::steady_clock::now();
    const auto run = testing::RunAppWith({"--headless", "--realtime", "--seconds", "4", "--quiet",
                                          "--save-dir", dir_.Path().string()});
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(took, kSeconds - 0.1) << "frames follow the wall clock";
    const std::string bytes = testing::ReadFile(output_);
    EXPECT_GE(bytes.size(), static_cast<std::size_t>((kSeconds - 0.5) * kBytesPerSecond))
        << "the disk driver writes at the pace of the run";
    if (bytes.size() < kBytesPerSecond) return -1;
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    return peak;
  }

  testing::TempDir dir_;
  std::filesystem::path output_ = dir_ / "output.raw";
  testing::ScopedEnvironment environment_;
};

TEST_F(HeadlessAudioTest, TheAmbientLoopIsHeardWithSoundOnAndSilencedWhenTheSwitchIsOff) {
  EXPECT_GT(RunAndListen(), 1000) << "sound on: the ambient loop plays from the start";

  testing::WriteFile(dir_ / "prefs.json", R"({"IsSoundOn": 0})");
  ASSERT_EQ(testing::RunAppWith({"prefs", "import", (dir_ / "prefs.json").string(), "--save-dir",
                                 dir_.Path().string()})
                .exitCode,
            0);
  EXPECT_EQ(RunAndListen(), 0) << "the stored switch is applied at the start";
}

}  // namespace
}  // namespace tuft
