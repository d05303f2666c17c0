/*
 * Checks how clips are built from raw samples, WAV bytes and files, which input is refused, and
 * how pitched copies are cached. MakeWav builds WAV data in memory, so the format tests need no
 * sound files and only the file tests go through Load. A LogCapture has to exist before the call
 * it watches, as its lines are then compared in full or by their start. The cache tests compare
 * data pointers: an equal pointer means the same stored samples were handed out, not an equal
 * copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tuft {
namespace {

// A WAV file of the given format (1 integer PCM, 3 float) around raw sample bytes.
std::vector<std::uint8_t> MakeWav(int formatTag, int channels, int rate, int bits,
                                  const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  // Writes the low byte first, as WAV requires: put(44100, 4) gives 44 AC 00 00.
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  auto tag = [&](const char* text) { out.insert(out.end(), text, text + 4); };
  const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, plus the samples.
  put(static_cast<std::uint32_t>(36 + data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(static_cast<std::uint32_t>(formatTag), 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * blockAlign, 4);
  put(blockAlign, 2);
  put(static_cast<std::uint32_t>(bits), 2);
  tag("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::int16_t> ToVector(std::span<const std::int16_t> span) {
  return {span.begin(), span.end()};
}

TEST(AudioClipTest, SamplesGiveTheirShapeAndLength) {
  LogCapture log;
  // 22050 samples over 2 channels are 11025 frames, and 11025 frames at 22050 Hz last 0.5 s.
  auto clip = AudioClip::FromSamples("tone", std::vector<std::int16_t>(2 * 11025, 5), 2, 22050);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "tone");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->FrameCount(), 11025u);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_TRUE(log.Lines().empty());
}

// One refused input with its full log text. The row with 9 channels has 9 samples, one whole
// frame, so that only the channel count can be the reason.
struct BadShape {
  int channels;
  int frequency;
  std::size_t samples;
  const char* error;
};

TEST(AudioClipTest, SamplesOfNoUsableShapeAreRefusedWithAReason) {
  const BadShape cases[] = {
      {0, 44100, 4, "[AudioClip - FromSamples] Clip \"bad\": 0 channels; a clip has 1 to 8."},
      {9, 44100, 9, "[AudioClip - FromSamples] Clip \"bad\": 9 channels; a clip has 1 to 8."},
      {1, 0, 4, "[AudioClip - FromSamples] Clip \"bad\": a rate of 0 Hz; use 1000 to 192000 Hz."},
      {1, 400000, 4,
       "[AudioClip - FromSamples] Clip \"bad\": a rate of 400000 Hz; use 1000 to 192000 Hz."},
      {2, 44100, 5,
       "[AudioClip - FromSamples] Clip \"bad\": 5 samples do not make whole frames of 2 channels."},
  };
  for (const BadShape& c : cases) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<std::int16_t>(c.samples), c.channels,
                                     c.frequency),
              nullptr);
    // ASSERT rather than EXPECT, since the next line reads Lines()[0].
    ASSERT_EQ(log.Lines().size(), 1u) << c.error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << log.Lines()[0].text;
  }
}

TEST(AudioClipTest, WavDataOfEveryCommonFormatBecomesSigned16BitSamples) {
  // 8-bit unsigned mono: 0x80 is silence.
  auto eight = AudioClip::FromWavBytes("eight", MakeWav(1, 1, 8000, 8, {0x80, 0xFF, 0x00}));
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->Frequency(), 8000);
  EXPECT_EQ(eight->Channels(), 1);
  ASSERT_EQ(eight->FrameCount(), 3u);
  EXPECT_EQ(eight->Samples()[0], 0);
  // 8-bit samples are centred on 0x80 and scaled up by 256: (0xFF - 0x80) * 256 is 32512, and 0x00
  // lands exactly on -32768.
  EXPECT_NEAR(eight->Samples()[1], 32512, 2);
  EXPECT_EQ(eight->Samples()[2], -32768);

  // 16-bit stereo, little-endian.
  auto sixteen = AudioClip::FromWavBytes(
      "sixteen", MakeWav(1, 2, 48000, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}));
  ASSERT_TRUE(sixteen);
  EXPECT_EQ(sixteen->FrameCount(), 2u);
  EXPECT_EQ(ToVector(sixteen->Samples()), (std::vector<std::int16_t>{1, -1, -32768, 32767}));

  // 32-bit float mono.
  std::vector<std::uint8_t> floats(8);
  const float values[2] = {0.5f, -1.0f};
  std::memcpy(floats.data(), values, sizeof(values));
  auto real = AudioClip::FromWavBytes("float", MakeWav(3, 1, 44100, 32, floats));
  ASSERT_TRUE(real);
  ASSERT_EQ(real->FrameCount(), 2u);
  EXPECT_NEAR(real->Samples()[0], 16384, 2);
  // Full negative scale may come out as -32767 or -32768, depending on the scale factor; both
  // pass.
  EXPECT_LE(real->Samples()[1], -32767);
}

TEST(AudioClipTest, AFileIsNamedAfterItsStem) {
  test::AudioTempFolder folder;
  const auto bytes = MakeWav(1, 1, 44100, 16, {0x10, 0x00, 0x20, 0x00});
  const auto path = folder / "chime.wav";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  auto clip = AudioClip::Load(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "chime");
  EXPECT_EQ(ToVector(clip->Samples()), (std::vector<std::int16_t>{16, 32}));
}

TEST(AudioClipTest, UnreadableFilesAndDataLogAnErrorAndGiveNoClip) {
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("/nonexistent/folder/missing.wav"), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the reason after
  // the colon is left open.
  EXPECT_EQ(log.Lines()[0].text.rfind(
                "[AudioClip - Load] Could not open \"/nonexistent/folder/missing.wav\": ", 0),
            0u)
      << log.Lines()[0].text;

  log.Clear();
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'};
  EXPECT_EQ(AudioClip::FromWavBytes("junk", junk), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(log.Lines()[0].text.rfind(
                "[AudioClip - Load] the WAV data of \"junk\" is not a readable WAV file: ", 0),
            0u)
      << log.Lines()[0].text;
}

TEST(AudioClipTest, PitchedCopiesAreMadeOncePerStepAndTheNativeOneIsNoCopy) {
  auto clip = test::SineClip("stereo", 441, 0.1, 0.5, 2, 44100);
  ASSERT_TRUE(clip);
  const auto native = clip->MixerSamples(1.0f);
  EXPECT_EQ(native.data(), clip->Samples().data())
      << "a clip in the mixer's format is played in place";
  EXPECT_EQ(clip->MixerSamples(1.004f).data(), native.data()) << "1.004 rounds to the step of 1.00";

  const auto slow = clip->MixerSamples(0.5f);
  // At half speed one frame is put between each pair of neighbours and none after the last: 4410
  // frames become 8819, or 17638 stereo samples.
  EXPECT_EQ(slow.size(), 2 * (2 * clip->FrameCount() - 1));
  EXPECT_EQ(clip->MixerSamples(0.496f).data(), slow.data());
  // The native step counts as an entry too: 1.00 and 0.50 make two.
  EXPECT_EQ(clip->CachedPitchCount(), 2u);

  EXPECT_EQ(clip->MixerSamples(7.0f).data(), clip->MixerSamples(3.0f).data())
      << "pitch is clamped to 3";
  // 0.004 rounds to the step of 0.00, which has no samples to give.
  EXPECT_TRUE(clip->MixerSamples(0.004f).empty());
  EXPECT_EQ(clip->CachedPitchCount(), 3u) << "pitch 0 caches nothing";
}

TEST(AudioClipTest, TheCacheKeepsTheMostRecentlyUsedPitches) {
  auto clip = test::SineClip("mono", 300, 0.05);
  ASSERT_TRUE(clip);
  // A mono clip is not in the mixer's stereo format, so even pitch 1 needs a stored copy here, one
  // that the cache could drop.
  const auto kept = clip->MixerSamples(1.0f);
  // Asks for 14 more pitches than the cache holds. Without the touch of 1.0 in each round, that
  // entry would become the oldest and be dropped.
  for (int i = 1; i <= static_cast<int>(AudioClip::kMaxCachedPitches) + 14; ++i) {
    clip->MixerSamples(1.0f + 0.02f * static_cast<float>(i));
    clip->MixerSamples(1.0f);  // stays the most recently used
  }
  EXPECT_EQ(clip->CachedPitchCount(), AudioClip::kMaxCachedPitches);
  EXPECT_EQ(clip->MixerSamples(1.0f).data(), kept.data());
  EXPECT_EQ(ToVector(clip->MixerSamples(1.0f)), ToVector(kept));
}

}  // namespace
}  // namespace tuft
