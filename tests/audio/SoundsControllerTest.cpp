// Playback by type through the controller: repeat intervals, the mute switch, the warning for a
// type without an entry, the request log and disabled entries.
#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "engine/core/Log.h"

namespace tuft::soundtest {
namespace {

class SoundsControllerTest : public SoundTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it opens the device and empties the store that the tests
    // rely on.
    SoundTest::SetUp();
    // The order matters: ADisabledEntryPlaysNothingAndSaysNothing reaches entries 0 and 1 by
    // index. These are catalogue entries; their players are built when a test calls Controller(),
    // which runs OnLoad.
    settings_ = Catalogue({Entry(SoundType::CutGrassFinger, long_),
                           Entry(SoundType::Ambient, Sine("ambient", 0.5)),
                           Entry(SoundType::LvlUp, long_)});
  }

  // Dereferences the player without a check, so call it after Controller() and for a type that has
  // an entry in settings_.
  AudioSource& SourceOf(SoundType type) { return *settings_->GetAudioSource(type)->Source(); }
  bool Playing(SoundType type) { return SourceOf(type).IsPlaying(); }

  std::shared_ptr<SoundSettings> settings_;
};

TEST_F(SoundsControllerTest, ARepeatIntervalDropsPlaysThatComeTooSoon) {
  SoundsController* sounds = Controller(settings_, {{SoundType::CutGrassFinger, 0.1f}});

  sounds->Play(SoundType::CutGrassFinger);
  EXPECT_FALSE(Playing(SoundType::CutGrassFinger)) << "the clock starts at 0: dropped until 0.1 s";

  // Eleven frames of 0.01 s carry the clock past the 0.1 s interval with one frame to spare.
  Advance(0.11);
  sounds->Play(SoundType::CutGrassFinger);
  ASSERT_TRUE(Playing(SoundType::CutGrassFinger));
  // Stopping the source shows whether any later request in the same frame got through.
  SourceOf(SoundType::CutGrassFinger).Stop();
  // No frame runs inside this loop, so the time since the accepted play stays 0 and is below 0.1
  // for all 200 requests.
  for (int blade = 0; blade < 200; ++blade) sounds->Play(SoundType::CutGrassFinger);
  EXPECT_FALSE(Playing(SoundType::CutGrassFinger)) << "a burst of cuts sounds once";

  Advance(0.08);
  sounds->Play(SoundType::CutGrassFinger);
  EXPECT_FALSE(Playing(SoundType::CutGrassFinger)) << "0.08 s after the accepted play";
  // A dropped request must not restart the interval. Counted from the accepted play this is 0.08 +
  // 0.03 = 0.11 s, which passes; counted from the request dropped at 0.08 s it would be 0.03 s and
  // be dropped again.
  Advance(0.03);
  sounds->Play(SoundType::CutGrassFinger);
  EXPECT_TRUE(Playing(SoundType::CutGrassFinger)) << "0.11 s after the accepted play";

  SourceOf(SoundType::LvlUp).Stop();
  sounds->Play(SoundType::LvlUp);
  // Stopping between the two plays makes the final check depend on the second request rather than
  // on the sound of the first.
  SourceOf(SoundType::LvlUp).Stop();
  sounds->Play(SoundType::LvlUp);
  EXPECT_TRUE(Playing(SoundType::LvlUp)) << "a type without an interval plays every time";
}

TEST_F(SoundsControllerTest, IntervalsOfZeroOrLessAreIgnored) {
  SoundsController* sounds =
      Controller(settings_, {{SoundType::CutGrassFinger, 0.0f}, {SoundType::LvlUp, -1.0f}});
  EXPECT_TRUE(sounds->MinRepeatDelays().empty());
  // No frame has run since the controller was made. The first test shows that a positive interval
  // drops a play this early, so hearing it proves that the zero entry set up no interval.
  sounds->Play(SoundType::CutGrassFinger);
  EXPECT_TRUE(Playing(SoundType::CutGrassFinger));
}

TEST_F(SoundsControllerTest, MutedItPlaysLoopsAndStopsNothing) {
  SoundsController* sounds = Controller(settings_);
  sounds->soundMute = true;
  sounds->PlayLoop(SoundType::Ambient);
  sounds->Play(SoundType::LvlUp);
  // The player's loop flag is checked as well as its source, because a muted request must not
  // leave a loop marked to start later.
  EXPECT_FALSE(settings_->GetAudioSource(SoundType::Ambient)->IsLooping());
  EXPECT_FALSE(Playing(SoundType::Ambient));
  EXPECT_FALSE(Playing(SoundType::LvlUp));

  sounds->soundMute = false;
  sounds->PlayLoop(SoundType::Ambient);
  // The loop is started unmuted and the mute is set afterwards, so the next call shows that a
  // muted StopPlay is ignored too and the loop carries on.
  sounds->soundMute = true;
  sounds->StopPlay(SoundType::Ambient);
  EXPECT_TRUE(settings_->GetAudioSource(SoundType::Ambient)->IsLooping());
  EXPECT_TRUE(Playing(SoundType::Ambient));

  sounds->soundMute = false;
  sounds->StopPlay(SoundType::Ambient);
  EXPECT_FALSE(settings_->GetAudioSource(SoundType::Ambient)->IsLooping());
  EXPECT_FALSE(Playing(SoundType::Ambient));
}

TEST_F(SoundsControllerTest, ATypeWithoutAnEntryWarnsAndPlaysNothing) {
  // SawsCollisions has an interval but no entry in the catalogue. The 0.2 s that follow put it
  // past its 0.1 s interval, so the request gets as far as the lookup and warns instead of being
  // dropped as too soon.
  SoundsController* sounds = Controller(settings_, {{SoundType::SawsCollisions, 0.1f}});
  Advance(0.2);
  LogCapture log;
  sounds->Play(SoundType::BirdSound);
  sounds->Play(SoundType::SawsCollisions);
  const std::vector<LogLine> expected = {
      {LogLevel::Warning, "No sound found in SoundSettings for SoundType: \"BirdSound\""},
      {LogLevel::Warning, "No sound found in SoundSettings for SoundType: \"SawsCollisions\""}};
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].level);
    EXPECT_EQ(log.Lines()[i].text, expected[i].text);
  }
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
}

TEST_F(SoundsControllerTest, LoggingNamesEveryRequestMutedOrNot) {
  SoundsController* sounds = Controller(settings_);
  sounds->soundsLoggingEnabled = true;
  LogCapture log;
  sounds->Play(SoundType::LvlUp);
  // The second request is muted, yet its name must still be logged, so logging may not depend on
  // the mute check letting the request through.
  sounds->soundMute = true;
  sounds->Play(SoundType::CutGrassFinger);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: LvlUp"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: CutGrassFinger"));
}

TEST_F(SoundsControllerTest, ADisabledEntryPlaysNothingAndSaysNothing) {
  // The entries are switched off before Controller() builds the players from the catalogue.
  settings_->sounds[0].isSoundEnabled = false;
  settings_->sounds[1].isSoundEnabled = false;
  SoundsController* sounds = Controller(settings_);
  LogCapture log;
  sounds->Play(SoundType::CutGrassFinger);
  sounds->PlayLoop(SoundType::Ambient);
  Advance(1.0);
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
  EXPECT_TRUE(log.Lines().empty());
  AudioSourceListener* ambient = settings_->GetAudioSource(SoundType::Ambient);
  EXPECT_FALSE(ambient->IsLooping());
  // The player remembers that a loop was asked for although nothing loops, which keeps the request
  // apart from the actual playback.
  EXPECT_TRUE(ambient->WasPlayingLoop());
}

}  // namespace
}  // namespace tuft::soundtest
