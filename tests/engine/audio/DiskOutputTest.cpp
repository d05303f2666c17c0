// What reaches the speaker, read back from SDL's disk driver, which writes the mixed output as raw
// stereo 16-bit samples in real time. Each test listens for a few tenths of a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tuft {
namespace {

constexpr double kListen = 0.3;
constexpr int kSineAmplitude = 16384;  // half of full scale
// Bytes that may lag behind a change: a buffer mixed but not yet written and the file's write
// buffer, with one buffer to spare.
constexpr std::uintmax_t kLagBytes = 3 * AudioDevice::kBufferFrames * 4;

class DiskOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Open());
    ASSERT_EQ(device_.DriverName(), "disk");
    source_ = GameObject::Create("Player")->AddComponent<AudioSource>();
    source_->SetClip(test::SineClip("sine", 441, 1.0, 0.5));
    source_->SetLoop(true);
  }
  void TearDown() override { AudioListener::SetVolume(1.0f); }

  std::uintmax_t WrittenBytes() const { return std::filesystem::file_size(file_); }

  // The written samples from byte `from` on (whole frames only).
  std::vector<std::int16_t> Written(std::uintmax_t from = 0) {
    device_.Close();
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from / 4 * 4));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 4 * 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
  }

  static int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0,
                  std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
      peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
  }

  test::AudioTempFolder folder_;
  std::filesystem::path file_ = folder_ / "output.raw";
  test::ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  test::ScopedEnv target_{"SDL_DISKAUDIOFILE", file_.c_str()};
  Engine engine_;
  AudioDevice device_;
  AudioSource* source_ = nullptr;
};

TEST_F(DiskOutputTest, APlayedSoundIsWrittenAndMasterVolumeZeroWritesSilence) {
  source_->Play();
  test::SleepSeconds(kListen);
  const auto loud = Written();
  ASSERT_GT(loud.size(), 4096u) << "the disk driver wrote in real time";
  EXPECT_NEAR(Peak(loud), kSineAmplitude, kSineAmplitude * 0.02);

  AudioListener::SetVolume(0.0f);
  ASSERT_TRUE(device_.Open());
  source_->Play();
  test::SleepSeconds(kListen);
  EXPECT_TRUE(source_->IsPlaying()) << "the loop runs on, only unheard";
  const auto silent = Written();
  ASSERT_GT(silent.size(), 4096u);
  EXPECT_EQ(Peak(silent), 0);
}

TEST_F(DiskOutputTest, VolumeAndMuteReachTheSoundAlreadyPlaying) {
  source_->Play();
  test::SleepSeconds(kListen * 2 / 3);
  const std::uintmax_t fullUntil = WrittenBytes();
  source_->SetVolume(0.25f);
  test::SleepSeconds(kListen * 2 / 3);
  const std::uintmax_t quarterUntil = WrittenBytes();
  source_->SetMute(true);
  test::SleepSeconds(kListen * 2 / 3);
  const auto samples = Written();
  auto at = [](std::uintmax_t bytes) { return static_cast<std::size_t>(bytes / 2); };

  ASSERT_GT(quarterUntil, fullUntil + 2 * kLagBytes) << "the driver wrote too little to compare";
  EXPECT_NEAR(Peak(samples, 0, at(fullUntil)), kSineAmplitude, kSineAmplitude * 0.02);
  EXPECT_NEAR(Peak(samples, at(fullUntil + kLagBytes), at(quarterUntil)), kSineAmplitude / 4,
              kSineAmplitude * 0.02);
  EXPECT_EQ(Peak(samples, at(quarterUntil + kLagBytes)), 0);
}

// Counts upward zero crossings of the left channel over the loud part of the output.
double Frequency(const std::vector<std::int16_t>& samples) {
  std::size_t first = 0, last = 0, crossings = 0;
  for (std::size_t i = 2; i + 1 < samples.size(); i += 2) {
    if (samples[i - 2] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return static_cast<double>(crossings - 1) * AudioDevice::kFrequency /
         (static_cast<double>(last - first) / 2);
}

TEST_F(DiskOutputTest, PitchResamplesTheClip) {
  for (auto [pitch, hz] : {std::pair{2.0f, 882.0}, std::pair{0.5f, 220.5}}) {
    ASSERT_TRUE(device_.Open());
    source_->SetPitch(pitch);
    source_->Play();
    test::SleepSeconds(kListen);
    EXPECT_NEAR(Frequency(Written()), hz, hz * 0.01) << "pitch " << pitch;
  }
}

// A pitch first played where nobody listened (the dummy driver keeps only its length) still
// sounds right once the output is heard.
TEST_F(DiskOutputTest, APitchFirstPlayedUnheardIsHeardLater) {
  device_.Close();
  {
    test::ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(device_.Open());
    ASSERT_EQ(device_.DriverName(), "dummy");
    source_->SetPitch(2.0f);
    source_->Play();
    EXPECT_TRUE(source_->IsPlaying());
    device_.Close();
  }
  ASSERT_TRUE(device_.Open());
  ASSERT_EQ(device_.DriverName(), "disk");
  source_->Play();
  test::SleepSeconds(kListen);
  const std::vector<std::int16_t> written = Written();
  EXPECT_GT(Peak(written), kSineAmplitude / 2);
  EXPECT_NEAR(Frequency(written), 882.0, 882.0 * 0.01);
}

}  // namespace
}  // namespace tuft
