// One player: restarts and overlapping one-shots, clip and pitch choice, delays, loops.
#include <gtest/gtest.h>

#include <set>

#include "SoundTestFixture.h"
#include "engine/core/Log.h"

namespace tuft::soundtest {
namespace {

class AudioSourceListenerTest : public SoundTest {};

TEST_F(AudioSourceListenerTest, InitialisationTakesVolumeAndFixedPitchFromTheEntry) {
  Sound sound = Entry(SoundType::LvlUp, long_);
  // The entry's 0.5 times the master volume of 0.8 gives the 0.4 expected below.
  sound.soundVolume = 0.5f;
  sound.pitch = 1.25f;
  auto settings = Catalogue({sound}, 0.8f);
  AudioSourceListener* player = Player(settings, SoundType::LvlUp);
  EXPECT_FLOAT_EQ(player->Volume(), 0.4f) << "soundVolume times masterVolume";
  EXPECT_FLOAT_EQ(player->Pitch(), 1.25f);
  EXPECT_EQ(player->SoundType(), SoundType::LvlUp);

  // Changes the entry held by the settings, not the local `sound`. The player keeps 0.4 until it
  // is enabled again, and then computes 1.0 * 0.8 = 0.8.
  settings->sounds[0].soundVolume = 1.0f;
  player->Play();
  EXPECT_FLOAT_EQ(player->Volume(), 0.4f) << "read at initialisation, not at each play";
  player->SetEnabled(false);
  player->SetEnabled(true);
  EXPECT_FLOAT_EQ(player->Volume(), 0.8f) << "enabling initialises again";
}

TEST_F(AudioSourceListenerTest, PlayRestartsWhileOneShotsOverlap) {
  AudioSourceListener* player = Player(Catalogue({Entry(SoundType::LvlUp, long_)}), SoundType::LvlUp);
  player->Play();
  // The second Play takes over the voice of the first, so the count stays at 1. Each one-shot then
  // adds a voice of its own, giving 3, and Stop ends the one-shots along with the main voice.
  player->Play();
  EXPECT_EQ(player->Source()->VoiceCount(), 1);
  player->PlayOneShot();
  player->PlayOneShot();
  EXPECT_EQ(player->Source()->VoiceCount(), 3);
  player->Stop();
  EXPECT_EQ(player->Source()->VoiceCount(), 0);
}

TEST_F(AudioSourceListenerTest, RandomClipsComeFromTheListAndAnEmptyListIsSilent) {
  // The two entries are opposites: this one has no audioClip but a filled list, the other has an
  // audioClip but an empty list. Together they show that only the list counts once the random flag
  // is set.
  Sound sound = Entry(SoundType::CutGrassSaw, nullptr);
  sound.useRandomAudioClipsRange = true;
  sound.audioClipsList = {Sine("a", 2.0, 300), Sine("b", 2.0, 500)};
  Sound empty = Entry(SoundType::CutGrassFinger, long_);
  empty.useRandomAudioClipsRange = true;
  auto settings = Catalogue({sound, empty});
  AudioSourceListener* player = Player(settings, SoundType::CutGrassSaw);
  std::set<std::string> heard;
  // With two equally likely clips, 40 draws miss one of them with a chance of about 2 in a million
  // million, so the test does not depend on a particular seed.
  for (int i = 0; i < 40; ++i) {
    player->Play();
    ASSERT_TRUE(player->Source()->Clip());
    heard.insert(player->Source()->Clip()->Name());
  }
  EXPECT_EQ(heard, (std::set<std::string>{"a", "b"}));

  // Capturing starts before the player is made, so a message from its initialisation would be
  // caught as well as one from playing.
  LogCapture log;
  AudioSourceListener* silent = Player(settings, SoundType::CutGrassFinger);
  silent->Play();
  silent->PlayOneShot();
  EXPECT_EQ(silent->Source()->Clip(), nullptr) << "not audioClip: the random list decides";
  EXPECT_EQ(silent->Source()->VoiceCount(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceListenerTest, ADelayedPlayDrawsItsPitchAtTheRequestAndStartsLater) {
  // A fixed seed makes the drawn pitch the same in each run; the checks still ask only for the
  // range.
  engine_.Rng().Seed(7);
  Sound sound = Entry(SoundType::GrassFallenFinger, long_);
  sound.usePitchRange = true;
  sound.pitchRange = {0.5f, 0.8f};
  // Lies outside the pitch range, so using it by mistake would show in the checks.
  sound.pitch = 2.0f;
  sound.hasDelay = true;
  sound.delay = 0.5f;
  AudioSourceListener* player =
      Player(Catalogue({sound}), SoundType::GrassFallenFinger);
  EXPECT_FLOAT_EQ(player->Pitch(), 1.0f) << "with a pitch range the fixed pitch is not used";

  player->Play();
  // Read while the source is still silent: the pitch is chosen when Play is called, and the
  // comparison after the delay shows that it is not drawn again at the start.
  const float drawn = player->Pitch();
  EXPECT_GE(drawn, 0.5f);
  EXPECT_LE(drawn, 0.8f);
  EXPECT_FALSE(player->Source()->IsPlaying());
  // The delay is 0.5 s. The first check comes at 0.45 s and the second at 0.55 s, which leaves
  // 0.05 s on either side.
  Advance(0.45);
  EXPECT_FALSE(player->Source()->IsPlaying());
  Advance(0.1);
  EXPECT_TRUE(player->Source()->IsPlaying());
  EXPECT_FLOAT_EQ(player->Pitch(), drawn);

  player->PlayOneShot();
  EXPECT_FLOAT_EQ(player->Pitch(), drawn) << "a one-shot keeps the pitch";
  EXPECT_EQ(player->Source()->VoiceCount(), 1);
  Advance(0.55);
  EXPECT_EQ(player->Source()->VoiceCount(), 2) << "the one-shot waited for the delay too";
}

TEST_F(AudioSourceListenerTest, ALoopRestartsEveryClipLengthUntilStopped) {
  AudioSourceListener* player =
      Player(Catalogue({Entry(SoundType::RainSound, Sine("rain", 0.5))}), SoundType::RainSound);
  // Held directly so that the test can silence the source without going through the player, whose
  // own Stop would end the loop too.
  AudioSource& source = *player->Source();
  player->PlayLoop();
  EXPECT_TRUE(source.IsPlaying()) << "the first play starts at once";
  EXPECT_TRUE(source.Loop()) << "one clip at one pitch repeats in the mixer, without a gap";

  // Stopping the source between restarts shows when the loop plays again.
  for (int period = 1; period <= 3; ++period) {
    SCOPED_TRACE(period);
    // Only the sound ends here; the player's restart timer runs on. A round lasts 0.42 + 0.1 =
    // 0.52 s, so the silent checks fall at 0.42, 0.94 and 1.46 s and the playing checks at 0.52,
    // 1.04 and 1.56 s, on either side of the restarts at 0.5, 1.0 and 1.5 s.
    source.Stop();
    Advance(0.42);
    EXPECT_FALSE(source.IsPlaying());
    Advance(0.1);
    EXPECT_TRUE(source.IsPlaying());
  }

  player->Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.Loop()) << "a later Play sounds once";
  EXPECT_FALSE(player->IsLooping());
  // Three clip lengths, enough for a restart that was still pending to be heard.
  Advance(1.5);
  EXPECT_FALSE(source.IsPlaying()) << "Stop ended the loop";
}

TEST_F(AudioSourceListenerTest, ALoopWithAPitchRangeDrawsANewPitchEveryPass) {
  engine_.Rng().Seed(3);
  Sound sound = Entry(SoundType::RainSound, Sine("rain", 0.5));
  sound.usePitchRange = true;
  sound.pitchRange = {0.5f, 1.5f};
  AudioSourceListener* player = Player(Catalogue({sound}), SoundType::RainSound);
  player->PlayLoop();
  EXPECT_FALSE(player->Source()->Loop()) << "each pass is a new play";
  // Holds the pitch of the first pass, so three more passes must bring it to four different
  // values. A pass lasts the clip's 0.5 s whatever pitch was drawn, and the seed keeps the draws
  // the same in each run.
  std::set<float> pitches{player->Pitch()};
  for (int pass = 0; pass < 3; ++pass) {
    Advance(0.5);
    pitches.insert(player->Pitch());
  }
  EXPECT_EQ(pitches.size(), 4u);
}

TEST_F(AudioSourceListenerTest, ANewLoopReplacesTheRunningOneAndDisablingEndsIt) {
  AudioSourceListener* player =
      Player(Catalogue({Entry(SoundType::Ambient, Sine("ambient", 0.5))}), SoundType::Ambient);
  AudioSource& source = *player->Source();
  player->PlayLoop();
  Advance(0.25);
  player->PlayLoop();
  // The time is now 0.25 s. The next check, at 0.6 s, lies past the first loop's restart at 0.5 s
  // but before the second loop's at 0.75 s; the one after it, at 0.8 s, lies past both.
  source.Stop();
  Advance(0.35);
  EXPECT_FALSE(source.IsPlaying()) << "the first loop's restart at 0.5 s is gone";
  Advance(0.2);
  EXPECT_TRUE(source.IsPlaying()) << "the second loop restarts 0.5 s after it began";

  player->SetEnabled(false);
  EXPECT_FALSE(player->IsLooping());
  player->SetEnabled(true);
  // Silences whatever is left, so that a sound in the next three clip lengths could come only from
  // a loop that had survived the disabling.
  source.Stop();
  Advance(1.5);
  EXPECT_FALSE(source.IsPlaying()) << "enabling again does not resume the loop";
}

}  // namespace
}  // namespace tuft::soundtest
