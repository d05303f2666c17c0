// The stored sound and vibration switches.
#include <gtest/gtest.h>

#include "SoundTestFixture.h"

namespace tuft::soundtest {
namespace {

class SoundSwitchTest : public SoundTest {};

// SetUp empties the store, so both getters have to answer from their defaults here.
TEST_F(SoundSwitchTest, AFreshStoreHasSoundAndVibrationOn) {
  EXPECT_TRUE(SoundSettings::IsSoundOn());
  EXPECT_TRUE(SoundSettings::IsVibrationOn());
  EXPECT_FALSE(PlayerPrefs::HasKey("IsSoundOn")) << "reading writes nothing";
}

TEST_F(SoundSwitchTest, SwitchingSoundOffSilencesLoopsWithoutStoppingThem) {
  auto settings = Catalogue({Entry(SoundType::Ambient, Sine("ambient", 0.5))});
  SoundsController* sounds = Controller(settings);
  sounds->PlayLoop(SoundType::Ambient);
  AudioSourceListener* ambient = settings->GetAudioSource(SoundType::Ambient);

  SoundSettings::SetIsSoundOn(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", -1), 0);
  EXPECT_FALSE(SoundSettings::IsSoundOn());
  EXPECT_EQ(AudioListener::Volume(), 0.0f);
  // In game time 1.2 s is more than two lengths of the 0.5 s clip. Switching off lowers the
  // listener's volume and leaves the source itself in play.
  Advance(1.2);
  EXPECT_TRUE(ambient->IsLooping());
  EXPECT_TRUE(ambient->Source()->IsPlaying()) << "the loop ran on, unheard";

  SoundSettings::SetIsSoundOn(true);
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", -1), 1);
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(SoundSwitchTest, OnlyAStoredOneMeansOn) {
  // The rows for 2 and -1 tell a comparison with 1 from a test for non-zero, which would read both
  // as on.
  for (auto [stored, on] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false},
                            std::pair{-1, false}}) {
    PlayerPrefs::SetInt("IsSoundOn", stored);
    PlayerPrefs::SetInt("IsVibrationOn", stored);
    EXPECT_EQ(SoundSettings::IsSoundOn(), on) << stored;
    EXPECT_EQ(SoundSettings::IsVibrationOn(), on) << stored;
  }
}

TEST_F(SoundSwitchTest, TheVibrationSwitchIsStoredAndLeavesTheVolumeAlone) {
  SoundSettings::SetIsVibrationOn(false);
  EXPECT_EQ(PlayerPrefs::GetInt("IsVibrationOn", -1), 0);
  // SetUp left the volume at 1, so a vibration switch that also muted the listener would show up
  // here as 0.
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
  SoundSettings::SetIsVibrationOn(true);
  EXPECT_EQ(PlayerPrefs::GetInt("IsVibrationOn", -1), 1);
}

}  // namespace
}  // namespace tuft::soundtest
