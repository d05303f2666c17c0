// A looped entry heard on SDL's disk driver, with frames paced at real time as the game runs them:
// the output never drops to silence where one pass of the clip meets the next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "SoundTestFixture.h"
#include "support/TempDir.h"

namespace tuft::soundtest {
namespace {

// A level that never crosses zero, so any zero sample in the output is a gap.
std::shared_ptr<AudioClip> Level(const std::string& name, double seconds) {
  constexpr int kRate = 22050;
  const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
  return AudioClip::FromSamples(name, std::vector<std::int16_t>(frames, 8000), 1, kRate);
}

// The longest run of silent frames between the first and the last sounding one.
std::size_t LongestInnerSilence(const std::vector<std::int16_t>& stereo) {
  std::size_t first = SIZE_MAX, last = 0;
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    if (stereo[2 * i] != 0 || stereo[2 * i + 1] != 0) {
      first = std::min(first, i);
      last = i;
    }
  }
  std::size_t longest = 0, run = 0;
  for (std::size_t i = first; i <= last && first != SIZE_MAX; ++i) {
    run = stereo[2 * i] == 0 && stereo[2 * i + 1] == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

class LoopSeamTest : public SoundTest {
 protected:
  void SetUp() override {
    environment_.Set("SDL_AUDIODRIVER", "disk");
    environment_.Set("SDL_DISKAUDIOFILE", output_.string());
    ASSERT_TRUE(device_.Open());
    ASSERT_EQ(device_.DriverName(), "disk");
  }

  // Frames as the game's loop makes them: each one as long as the wall time since the last.
  void RunRealTime(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      const auto now = Clock::now();
      engine_.Frame(std::chrono::duration<float>(now - last).count());
      last = now;
    }
  }

  std::vector<std::int16_t> Written() {
    device_.Close();
    const std::string bytes = testing::ReadFile(output_);
    std::vector<std::int16_t> samples(bytes.size() / 4 * 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
  }

  testing::TempDir dir_;
  std::filesystem::path output_ = dir_ / "output.raw";
};

TEST_F(LoopSeamTest, PassesOfALoopFollowOneAnotherWithoutSilence) {
  // A dozen seams in the run; the clip's length is no whole number of frames.
  AudioSourceListener* player =
      Player(Catalogue({Entry(SoundType::Ambient, Level("ambient", 0.1037))}), SoundType::Ambient);
  player->PlayLoop();
  RunRealTime(1.3);
  const std::vector<std::int16_t> written = Written();
  ASSERT_GT(written.size(), 2u * AudioDevice::kFrequency) << "the disk driver wrote in real time";
  EXPECT_EQ(LongestInnerSilence(written), 0u);
}

}  // namespace
}  // namespace tuft::soundtest
