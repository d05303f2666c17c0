/*
 * Checks opening, closing, the fallback to the dummy driver, the limit of one open device and the
 * master volume. The fixture points SDL_AUDIODRIVER at the dummy driver before a test body opens
 * anything, so no sound hardware is needed; the fallback test nests a second ScopedEnv over it.
 * Whether a device is open and the master volume are static state that outlives a single test, so
 * devices close when they leave scope and the fixture's destructor puts the volume back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace tuft {
namespace {

constexpr const char* kFallbackStart = "[AudioDevice - Open] No audio device could be opened (";
constexpr const char* kFallbackEnd = "); sound runs silently on the dummy driver.";

// The reason between the brackets is not fixed, so only the two ends are compared. The size check
// has to come before the subtraction, which would wrap around for a shorter text and make compare
// throw.
bool IsFallbackLine(const LogLine& line) {
  const std::string& text = line.text;
  return line.level == LogLevel::Warning && text.rfind(kFallbackStart, 0) == 0 &&
         text.size() > std::strlen(kFallbackEnd) &&
         text.compare(text.size() - std::strlen(kFallbackEnd), std::string::npos, kFallbackEnd) ==
             0;
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  ~AudioDeviceTest() override { AudioListener::SetVolume(1.0f); }
  test::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(AudioDeviceTest, OpensTheChosenDriverQuietlyAndClosesCompletely) {
  // Declared outside the block so that it also catches whatever the device's destructor logs.
  LogCapture log;
  {
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.IsOpen());
    EXPECT_TRUE(AudioDevice::AnyOpen());
    EXPECT_EQ(device.DriverName(), "dummy");
    EXPECT_FALSE(device.FellBackToDummy());
    EXPECT_TRUE(device.Open()) << "opening an open device does nothing";
    EXPECT_EQ(AudioDevice::ActiveVoices(), 0);

    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(AudioDevice::AnyOpen());
    EXPECT_EQ(device.DriverName(), "");
    ASSERT_TRUE(device.Open()) << "a closed device opens again";
  }
  EXPECT_FALSE(AudioDevice::AnyOpen()) << "the destructor closes";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioDeviceTest, WithoutAUsableDriverItFallsBackToDummyWithOneWarning) {
  // Replaces the fixture's value until the test ends, then puts "dummy" back.
  test::ScopedEnv missing("SDL_AUDIODRIVER", "no_such_driver");
  for (int round = 0; round < 2; ++round) {
    // The second round proves that closing forgot the fallback: the broken choice is tried again.
    LogCapture log;
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.FellBackToDummy());
    EXPECT_EQ(device.DriverName(), "dummy");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(IsFallbackLine(log.Lines()[0])) << log.Lines()[0].text;
  }
}

TEST_F(AudioDeviceTest, OnlyOneDeviceIsOpenAtATime) {
  AudioDevice first;
  ASSERT_TRUE(first.Open());
  LogCapture log;
  AudioDevice second;
  EXPECT_FALSE(second.Open());
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "[AudioDevice - Open] Another audio device is open; close it before opening this one."));
  second.Close();
  EXPECT_TRUE(first.IsOpen()) << "closing the refused device leaves the open one alone";
  EXPECT_TRUE(AudioDevice::AnyOpen());
}

TEST_F(AudioDeviceTest, TheMasterVolumeIsClampedAndKeptWhileClosed) {
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  // NAN fails every ordered comparison, so a plain clamp could let it through; it has to come out
  // as 0.
  for (auto [given, kept] : cases) {
    AudioListener::SetVolume(given);
    EXPECT_EQ(AudioListener::Volume(), kept) << given;
    EXPECT_EQ(AudioDevice::MasterVolume(), kept);
  }
  AudioDevice::SetMasterVolume(0.5f);
  AudioDevice device;
  ASSERT_TRUE(device.Open());
  EXPECT_EQ(AudioListener::Volume(), 0.5f)
      << "opening applies the kept volume, it does not reset it";
}

}  // namespace
}  // namespace tuft
