// The sound part of the game's scene, built from the shipped data.
#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "app/AudioSceneBuilder.h"
#include "app/SceneData.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace tuft::soundtest {
namespace {

// Gives each test its own builder_, but leaves the loading to LoadScene, so a test can store a
// preference first or call the builder alone.
class AudioSceneBuilderTest : public SoundTest {
 protected:
  // The shipped scene file, given the sound data as the game gives it.
  void LoadScene() {
    // A failed ASSERT here returns from LoadScene only and the calling test goes on, which is why
    // callers check the controller for null before using it.
    std::string error;
    ASSERT_TRUE(builder_.Load(TUFT_DATA_DIR, error)) << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadTemplates(TUFT_DATA_DIR, errors)) << ::testing::PrintToString(errors);
    // The callback runs when the scene is loaded and captures the fixture, so builder_ has to live
    // as long as the scene can still be built.
    engine_.Scenes().RegisterScene("Game", [this](Scene& scene) {
      std::vector<std::string> sceneErrors;
      EXPECT_TRUE(LoadGameScene(TUFT_DATA_DIR, scene, sceneErrors, [this] {
        builder_.Configure();
      })) << ::testing::PrintToString(sceneErrors);
      // Applied during the build, so the listener's volume is already right before any frame has
      // run.
      builder_.ApplyStoredSwitch();
    });
    ASSERT_TRUE(engine_.Scenes().LoadSceneNow("Game"));
  }

  AudioSceneBuilder builder_;
};

TEST_F(AudioSceneBuilderTest, TheSceneLoopsTheAmbientFromTheFirstFrame) {
  LoadScene();
  SoundsController* sounds = SoundsController::Instance();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->soundSettings, builder_.Catalogue().settings);
  EXPECT_FALSE(sounds->MinRepeatDelays().empty()) << "the cut sounds have repeat intervals";
  AudioSourceListener* ambient = sounds->soundSettings->GetAudioSource(SoundType::Ambient);
  ASSERT_NE(ambient, nullptr);
  // Building the scene only prepares the player; the loop begins in the first frame.
  EXPECT_FALSE(ambient->IsLooping());

  engine_.Frame(1.0f / 60.0f);
  EXPECT_TRUE(ambient->IsLooping());
  EXPECT_TRUE(ambient->Source()->IsPlaying());
  // The default of -1 differs from both switch values, so a key that was never written cannot pass
  // for 1.
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", -1), 1) << "the stored switch was applied";
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(AudioSceneBuilderTest, TheStoredSwitchIsAppliedWhenTheSceneIsBuilt) {
  // Has to be stored before LoadScene, because the switch is read while the scene is being built.
  PlayerPrefs::SetInt("IsSoundOn", 0);
  LoadScene();
  EXPECT_EQ(AudioListener::Volume(), 0.0f);
  engine_.Frame(1.0f / 60.0f);
  AudioSourceListener* ambient = SoundsController::Instance()->soundSettings->GetAudioSource(
      SoundType::Ambient);
  EXPECT_TRUE(ambient->Source()->IsPlaying()) << "silenced, not stopped";
}

TEST_F(AudioSceneBuilderTest, AReloadedSceneKeepsOneControllerAndItsPlayers) {
  LoadScene();
  SoundsController* first = SoundsController::Instance();
  engine_.Frame(1.0f / 60.0f);
  ASSERT_TRUE(engine_.Scenes().LoadScene("Game"));
  engine_.Frame(1.0f / 60.0f);
  engine_.Frame(1.0f / 60.0f);
  // The pointer taken before the reload must still be the instance, and the counts of one show
  // that building the scene a second time left no extra controller or manager behind.
  EXPECT_EQ(SoundsController::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<SoundsController>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
  AudioSourceListener* ambient = first->soundSettings->GetAudioSource(SoundType::Ambient);
  ASSERT_NE(ambient, nullptr);
  EXPECT_TRUE(ambient->IsLooping());
}

TEST_F(AudioSceneBuilderTest, AMissingCatalogueIsOneLine) {
  // The folder is empty, so the catalogue is not found; comparing the whole text also rules out a
  // second line.
  testing::TempDir dir;
  std::string error;
  EXPECT_FALSE(builder_.Load(dir.Path(), error));
  EXPECT_EQ(error, (dir / "audio/sounds.json").string() +
                       ": cannot be read; is --data-dir the game's data folder?");
}

}  // namespace
}  // namespace tuft::soundtest
