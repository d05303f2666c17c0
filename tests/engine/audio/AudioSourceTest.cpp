/*
 * Plays clips through AudioSource on an open AudioDevice and checks which sounds run, for how
 * long, and which source they belong to. The fixture opens the device, then adds one source with a
 * two-second clip, long enough not to end by itself while a test looks at it. VoiceCount and
 * IsPlaying give one source's view, while AudioDevice::ActiveVoices counts across sources, so the
 * two together show whether a sound was left running or taken away. Tests that need a sound to end
 * wait for it in real time, with a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resample.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tuft {
namespace {

using test::SineClip;

// A scene with one player and an open device on the dummy driver, which consumes sound in real
// time, so sounds end after their length as they would on a speaker.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Open());
    source_ = GameObject::Create("Player")->AddComponent<AudioSource>();
    source_->SetClip(longClip_);
  }

  // Adds another player with the same long clip. The pointer is not owned by the caller and
  // dangles once its GameObject is destroyed.
  AudioSource* NewSource(const std::string& name) {
    AudioSource* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(longClip_);
    return source;
  }

  // Members are destroyed in reverse order, so the device closes before the engine goes, and the
  // environment variable is put back last.
  test::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  Engine engine_;
  AudioDevice device_;
  std::shared_ptr<AudioClip> longClip_ = SineClip("long", 440, 2.0);
  std::shared_ptr<AudioClip> shortClip_ = SineClip("short", 880, 0.02);
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsItsOwnSoundWhileOneShotsOverlap) {
  EXPECT_FALSE(source_->IsPlaying());
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  source_->Play();
  EXPECT_EQ(source_->VoiceCount(), 1) << "a second Play restarts, it does not overlap";

  source_->PlayOneShot(shortClip_);
  source_->PlayOneShot(longClip_, 0.5f);
  EXPECT_EQ(source_->VoiceCount(), 3);
  EXPECT_EQ(AudioDevice::ActiveVoices(), 3);
  source_->Play();
  EXPECT_EQ(source_->VoiceCount(), 3) << "restarting Play leaves the one-shots alone";

  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->VoiceCount(), 0);
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, SoundsEndAfterTheirLengthUnlessLooped) {
  source_->SetClip(shortClip_);
  source_->Play();
  source_->PlayOneShot(shortClip_);
  // Polls because the 20 ms sounds end on the driver's clock; the full 2 s are spent only when the
  // test fails.
  EXPECT_TRUE(test::WaitFor([&] { return source_->VoiceCount() == 0; }, 2.0));
  EXPECT_FALSE(source_->IsPlaying());

  source_->SetLoop(true);
  source_->Play();
  // 150 ms is more than seven passes of the 20 ms clip, so a sound that was not looped would have
  // ended.
  test::SleepSeconds(0.15);
  EXPECT_TRUE(source_->IsPlaying()) << "a 20 ms loop still plays after 150 ms";
}

TEST_F(AudioSourceTest, SourcesKeepToTheirOwnVoices) {
  AudioSource* other = NewSource("Other");
  source_->SetClip(shortClip_);
  source_->Play();
  ASSERT_TRUE(test::WaitFor([&] { return !source_->IsPlaying(); }, 2.0));
  // The channel the short sound left is the first free one: the other source gets it.
  other->Play();
  EXPECT_FALSE(source_->IsPlaying()) << "a reused channel is not the old owner's";
  source_->Stop();
  EXPECT_TRUE(other->IsPlaying()) << "Stop ends only the caller's sounds";
  source_->SetVolume(0.1f);
  EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioSourceTest, WhenEveryChannelIsBusyTheOldestSoundGivesWay) {
  source_->Play();
  AudioSource* crowd = NewSource("Crowd");
  // The source's sound started first, so it is the oldest. The one-shots fill the other kVoices -
  // 1 channels, and the last of them takes over its channel, which leaves the crowd with all
  // kVoices.
  for (int i = 0; i < AudioDevice::kVoices; ++i) crowd->PlayOneShot(longClip_);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(crowd->VoiceCount(), AudioDevice::kVoices);
  EXPECT_EQ(AudioDevice::ActiveVoices(), AudioDevice::kVoices);
}

TEST_F(AudioSourceTest, NothingToPlayPlaysNothingQuietly) {
  LogCapture log;
  source_->SetClip(nullptr);
  source_->Play();
  source_->PlayOneShot(nullptr);
  EXPECT_EQ(source_->VoiceCount(), 0);

  source_->SetClip(longClip_);
  source_->Play();
  // The pitch changes while the long clip still sounds; the next Play must end that sound even
  // though it starts none.
  source_->SetPitch(0.0f);
  source_->Play();
  EXPECT_FALSE(source_->IsPlaying()) << "pitch 0 is silence and ends the previous play";
  source_->PlayOneShot(longClip_);
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);

  device_.Close();
  source_->SetPitch(1.0f);
  source_->Play();
  source_->PlayOneShot(longClip_);
  EXPECT_FALSE(source_->IsPlaying()) << "without a device playing does nothing";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, SettingsAreClampedAndKept) {
  struct Case {
    float given, volume, pitch;
  };
  // One value goes to both setters, whose ranges differ: volume is 0 to 1, pitch -3 to 3. So 7
  // gives 1 and 3, while -2 gives 0 and -2. NAN turns into silence for the volume but normal speed
  // for the pitch.
  for (const Case& c : {Case{0.5f, 0.5f, 0.5f}, Case{-2.0f, 0.0f, -2.0f}, Case{7.0f, 1.0f, 3.0f},
                        Case{-7.0f, 0.0f, -3.0f}, Case{NAN, 0.0f, 1.0f}}) {
    source_->SetVolume(c.given);
    source_->SetPitch(c.given);
    EXPECT_EQ(source_->Volume(), c.volume) << c.given;
    EXPECT_EQ(source_->Pitch(), c.pitch) << c.given;
  }
  source_->SetMute(true);
  source_->SetLoop(true);
  source_->SetPlayOnAwake(true);
  EXPECT_TRUE(source_->Mute());
  EXPECT_TRUE(source_->Loop());
  EXPECT_TRUE(source_->PlayOnAwake());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingAPlayerSilencesIt) {
  source_->SetLoop(true);
  source_->Play();
  source_->PlayOneShot(longClip_);
  source_->gameObject().SetActive(false);
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
  source_->gameObject().SetActive(true);
  EXPECT_FALSE(source_->IsPlaying()) << "a loop is not resumed on enable";

  source_->Play();
  source_->SetEnabled(false);
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
  source_->SetEnabled(true);

  AudioSource* doomed = NewSource("Doomed");
  doomed->Play();
  doomed->PlayOneShot(shortClip_);
  DestroyImmediate(&doomed->gameObject());
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
  GameObject* object = GameObject::Create("Music");
  // Deactivated before the component is added; on an active object the source could come alive
  // before its clip and its play-on-awake flag are set.
  object->SetActive(false);
  auto* music = object->AddComponent<AudioSource>();
  music->SetClip(longClip_);
  music->SetPlayOnAwake(true);
  EXPECT_FALSE(music->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, AClonedPlayerCopiesTheSettingsButNotTheSound) {
  source_->SetVolume(0.3f);
  source_->SetPitch(1.2f);
  source_->SetLoop(true);
  source_->SetMute(true);
  source_->Play();
  AudioSource* copy = Instantiate(*source_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Clip(), longClip_);
  EXPECT_EQ(copy->Volume(), 0.3f);
  EXPECT_EQ(copy->Pitch(), 1.2f);
  EXPECT_TRUE(copy->Loop());
  EXPECT_TRUE(copy->Mute());
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_EQ(copy->VoiceCount(), 0);
  // This would silence the original if the record of its voices had been copied along with the
  // settings.
  copy->Stop();
  EXPECT_TRUE(source_->IsPlaying()) << "the copy owns none of the original's voices";
}

TEST_F(AudioSourceTest, ClipsLiveUntilTheirSoundsEnd) {
  auto passing = SineClip("passing", 600, 1.0);
  source_->SetClip(passing);
  source_->Play();
  auto oneShot = SineClip("one shot", 700, 1.0);
  source_->PlayOneShot(oneShot);
  // A weak_ptr watches without owning. Once the source's clip is cleared and both locals are
  // reset, only the playing sounds keep the clips alive.
  std::weak_ptr<AudioClip> watch = oneShot;
  source_->SetClip(nullptr);
  passing.reset();
  oneShot.reset();
  EXPECT_TRUE(source_->IsPlaying()) << "a clip let go of while playing plays on";
  EXPECT_EQ(source_->VoiceCount(), 2);
  source_->Stop();
  EXPECT_TRUE(watch.expired()) << "stopped sounds release their clips";
}

// Nobody hears the dummy driver: a pitched play keeps the sound's length and its voice, and the
// clip still hands out the real resampled sound when asked.
TEST_F(AudioSourceTest, AnUnheardPitchedPlayKeepsItsLengthAndTheRealSamples) {
  auto clip = SineClip("pitched", 600, 0.1);
  source_->SetClip(clip);
  source_->SetPitch(0.5f);
  const auto start = std::chrono::steady_clock::now();
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  ASSERT_TRUE(test::WaitFor([&] { return !source_->IsPlaying(); }, 2.0));
  const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;
  // The limit lies between 0.1 s, the unpitched length, and the expected 0.1 / 0.5 = 0.2 s, so it
  // catches a play that ignored the pitch and still leaves room for timing.
  EXPECT_GE(played.count(), 0.15) << "at pitch 0.5 a 0.1 s clip lasts 0.2 s";

  const auto samples = clip->MixerSamples(0.5f);
  // Resampled afresh from the clip's own samples as a reference; silence left over from the
  // unheard play would not match it.
  const auto expected = ResampleToStereo(clip->Samples(), clip->Channels(), clip->Frequency(),
                                         AudioDevice::kFrequency, 0.5);
  ASSERT_EQ(samples.size(), expected.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), expected.begin()));
  EXPECT_EQ(clip->CachedPitchCount(), 1u) << "the unheard copy was filled, not made again";
}

TEST_F(AudioSourceTest, ASoundingPitchIsNeverDroppedFromTheCache) {
  source_->SetPitch(0.5f);
  source_->SetLoop(true);
  source_->Play();
  // Asks for 8 more pitches than the cache holds, none of them 0.5, so the sounding pitch becomes
  // the least recently used and would be the first to go.
  for (int i = 1; i <= static_cast<int>(AudioClip::kMaxCachedPitches) + 8; ++i) {
    longClip_->MixerSamples(1.0f + 0.01f * static_cast<float>(i));
  }
  EXPECT_LE(longClip_->CachedPitchCount(), AudioClip::kMaxCachedPitches);
  EXPECT_TRUE(source_->IsPlaying());
}

}  // namespace
}  // namespace tuft
