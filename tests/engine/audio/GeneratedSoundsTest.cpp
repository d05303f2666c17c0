// The sounds the game ships (data/sounds, made by tools/soundgen) load, are modest in level, start
// and end without a click, and the loops join without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace tuft {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(TUFT_DATA_DIR) / "sounds";

// The limits bound the loudest sample in dBFS, both ends included: -13 to -11 means a peak of 7336
// to 9235 out of 32768. The loop flag picks the length limit and exempts the sound from the
// at-rest check.
struct Expected {
  const char* file;
  double minPeakDbfs, maxPeakDbfs;
  bool loop;
};

const Expected kSounds[] = {
    {"cut_finger.wav", -13, -11, false},
    {"cut_saw.wav", -13, -11, false},
    {"cut_bomb.wav", -13, -11, false},
    {"fall.wav", -24, -16, false},
    {"saw_hit.wav", -20, -12, false},
    {"saw_wall_hit.wav", -20, -12, false},
    {"spawn.wav", -18, -11, false},
    {"bonus_blast.wav", -16, -10, false},
    {"bonus_cross.wav", -18, -10, false},
    {"bonus_double_cross.wav", -18, -10, false},
    {"bonus_big_bang.wav", -16, -10, false},
    {"level_up.wav", -18, -10, false},
    {"level_up_activate.wav", -20, -12, false},
    {"click.wav", -20, -11, false},
    {"click_disabled.wav", -24, -14, false},
    {"upgrade_click.wav", -18, -11, false},
    {"upgrade_click_disabled.wav", -24, -14, false},
    {"window_open.wav", -20, -12, false},
    {"income_booster_start.wav", -18, -10, false},
    {"income_booster_end.wav", -18, -11, false},
    {"bird.wav", -20, -12, false},
    {"rain_loop.wav", -22, -12, true},
    {"ambient_loop.wav", -22, -12, true},
};

// Takes a magnitude, not a signed sample: 32768 is 0 dB and 16384 about -6. A 0 counts as 1, about
// -90 dB, because log10(0) is minus infinity.
double Dbfs(int sample) { return 20.0 * std::log10(std::max(sample, 1) / 32768.0); }

// Root mean square, a measure of loudness over a stretch of sound. The span must not be empty, or
// the division is 0 / 0.
double Rms(std::span<const std::int16_t> samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(GeneratedSoundsTest, EverySoundLoadsAtAModestLevel) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.file);
    auto clip = AudioClip::Load(kFolder / e.file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_GT(clip->Length(), 0.02f);
    EXPECT_LT(clip->Length(), e.loop ? 10.0f : 1.5f);
    int peak = 0;
    for (std::int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GE(Dbfs(peak), e.minPeakDbfs);
    EXPECT_LE(Dbfs(peak), e.maxPeakDbfs);
  }
}

TEST(GeneratedSoundsTest, OneShotsStartAndEndAtRest) {
  for (const Expected& e : kSounds) {
    // A loop may begin and end anywhere in its wave as long as the two ends meet, which
    // LoopsJoinWithoutASeam checks.
    if (e.loop) continue;
    SCOPED_TRACE(e.file);
    auto clip = AudioClip::Load(kFolder / e.file);
    ASSERT_TRUE(clip);
    const auto samples = clip->Samples();
    EXPECT_LE(std::abs(samples.front()), 400) << "a sound starting far from zero clicks";
    EXPECT_LE(std::abs(samples.back()), 40) << "a sound ending far from zero clicks";
  }
}

TEST(GeneratedSoundsTest, LoopsJoinWithoutASeam) {
  // Named here rather than taken from kSounds, so a new loop has to be added in both places.
  for (const char* file : {"rain_loop.wav", "ambient_loop.wav"}) {
    SCOPED_TRACE(file);
    auto clip = AudioClip::Load(kFolder / file);
    ASSERT_TRUE(clip);
    const auto samples = clip->Samples();
    // The step across the join is one like any other inside the loop...
    int largestStep = 0;
    // Neighbouring elements are neighbouring moments only because these clips are mono.
    for (std::size_t i = 1; i < samples.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep / 2);
    // ...and the sound is as loud just before the join as just after it.
    const std::size_t window = 4410;
    // 4410 samples are 0.1 s at 44100 Hz. The clip must have at least that many, since a span's
    // first and last require it.
    const double before = Rms(samples.last(window)), after = Rms(samples.first(window));
    // The absolute value catches a jump in either direction; 3 dB is an amplitude ratio of about
    // 1.41.
    EXPECT_LT(std::fabs(20.0 * std::log10(before / after)), 3.0);
  }
}

TEST(GeneratedSoundsTest, TheSetStaysSmall) {
  std::uintmax_t total = 0;
  // Adds up what lies in the folder whether or not kSounds lists it, so an extra file counts
  // towards the limit too.
  for (const auto& entry : std::filesystem::directory_iterator(kFolder)) total += entry.file_size();
  EXPECT_LT(total, 1'600'000u);
}

}  // namespace
}  // namespace tuft
