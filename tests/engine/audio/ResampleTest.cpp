/*
 * Runs ResampleToStereo over a table of small interleaved 16-bit inputs and compares whole output
 * vectors, so the length is checked along with the samples. A separate test takes a longer mono
 * sound and checks only how many frames come out at several pitches.
 */
#include <gtest/gtest.h>

#include "engine/audio/Resample.h"

namespace tuft {
namespace {

struct ResampleCase {
  // Used as the test name's suffix, so it must be unique and a valid test name.
  const char* name;
  std::vector<std::int16_t> input;
  int channels;
  int sourceRate;
  double pitch;
  std::vector<std::int16_t> expected;  // stereo at 44100 Hz
};

class ResampleTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(ResampleTest, GivesTheMixersStereoFrames) {
  const ResampleCase& c = GetParam();
  EXPECT_EQ(ResampleToStereo(c.input, c.channels, c.sourceRate, 44100, c.pitch), c.expected);
}

// The expected frames follow from a step of pitch * sourceRate / 44100 source frames per output
// frame, ending at the last source frame. At 22050 Hz and pitch 1 the step is 0.5, so {0, 100} is
// read at 0, 0.5 and 1, giving 0, 50, 100 on both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResampleTest,
    ::testing::Values(
        ResampleCase{
            "StereoAtPitchOneIsACopy", {1, -2, 3, -4, 5, -6}, 2, 44100, 1.0, {1, -2, 3, -4, 5, -6}},
        ResampleCase{"MonoGoesToBothSides", {10, 20, 30}, 1, 44100, 1.0, {10, 10, 20, 20, 30, 30}},
        ResampleCase{
            "OfMoreChannelsTheFirstTwoStay", {1, 2, 3, 4, 5, 6}, 3, 44100, 1.0, {1, 2, 4, 5}},
        ResampleCase{"PitchTwoKeepsEveryOtherFrame",
                     {0, 10, 20, 30, 40},
                     1,
                     44100,
                     2.0,
                     {0, 0, 20, 20, 40, 40}},
        ResampleCase{"PitchHalfInterpolatesBetweenFrames",
                     {0, 100, 200},
                     1,
                     44100,
                     0.5,
                     {0, 0, 50, 50, 100, 100, 150, 150, 200, 200}},
        ResampleCase{
            "AHalfRateSourceIsStretched", {0, 100}, 1, 22050, 1.0, {0, 0, 50, 50, 100, 100}},
        ResampleCase{
            "RateAndPitchCombine", {0, 100, 200}, 1, 22050, 2.0, {0, 0, 100, 100, 200, 200}},
        ResampleCase{
            "NegativePitchPlaysBackwards", {1, 2, 3, 4, 5, 6}, 2, 44100, -1.0, {5, 6, 3, 4, 1, 2}},
        ResampleCase{"FullScaleSurvivesInterpolation",
                     {-32768, 32767},
                     1,
                     44100,
                     1.0,
                     {-32768, -32768, 32767, 32767}},
        ResampleCase{"PitchZeroGivesNothing", {1, 2, 3}, 1, 44100, 0.0, {}},
        ResampleCase{"NoFramesGiveNothing", {}, 2, 44100, 1.0, {}},
        ResampleCase{"AHalfFrameIsIgnored", {7}, 2, 44100, 1.0, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ResampleLengthTest, APitchedSecondLastsOneOverPitchSeconds) {
  const std::vector<std::int16_t> second(44100, 1000);
  for (double pitch : {0.5, 0.9, 1.1, 1.5, 3.0}) {
    const auto out = ResampleToStereo(second, 1, 44100, 44100, pitch);
    // One frame of slack: reading ends at the last source frame, so pitch 0.5 can give 88199
    // frames rather than 88200.
    EXPECT_NEAR(static_cast<double>(out.size() / 2), 44100 / pitch, 1.0) << "pitch " << pitch;
  }
}

}  // namespace
}  // namespace tuft
