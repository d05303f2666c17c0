#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/FieldSceneBuilder.h"
#include "app/GameSceneBuilder.h"
#include "app/PanelSceneBuilder.h"
#include "app/SceneData.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/ui/Button.h"
#include "field/DronesContainer.h"
#include "field/FieldLayers.h"
#include "field/GrassField.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"

namespace tuft {
namespace {

// The shipped scene's economy on the shipped field data, headless.
class GameSceneBuilderTest : public ::testing::Test {
 protected:
  GameSceneBuilderTest() {
    Layers::Reset();
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
  }
  ~GameSceneBuilderTest() override {
    PlayerPrefs::SetStore(nullptr);
    Layers::Reset();
  }

  GameController* Build(bool cheats, int drones) {
    std::string error;
    EXPECT_TRUE(fieldScene.Load(TUFT_DATA_DIR, error)) << error;
    EXPECT_TRUE(gameScene.Load(TUFT_DATA_DIR, fieldScene.GrassTemplates().size(), error))
        << error;
    EXPECT_TRUE(panelScene.Load(TUFT_DATA_DIR, error)) << error;
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadTemplates(TUFT_DATA_DIR, errors)) << ::testing::PrintToString(errors);
    engine.Scenes().RegisterScene("Game", [&](Scene& scene) {
      // The balance and the cheat buttons are the scene file's.
      std::vector<std::string> sceneErrors;
      EXPECT_TRUE(LoadGameScene(TUFT_DATA_DIR, scene, sceneErrors))
          << ::testing::PrintToString(sceneErrors);
      fieldScene.Build(scene);
      // The file's upgrade panel needs its rows' templates, which the panel part links.
      panelScene.Build(scene, gameScene.Data().upgrades, gameScene.Data().stages.size());
      gameScene.Build(scene, fieldScene.GrassTemplates(), cheats, drones);
    });
    engine.Scenes().LoadSceneNow("Game");
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    return FindObjectOfType<GameController>();
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  PhysicsWorld world{engine};
  FieldSceneBuilder fieldScene;
  GameSceneBuilder gameScene;
  PanelSceneBuilder panelScene;
  LogCapture log;
};

TEST_F(GameSceneBuilderTest, TheControllerStartsOnTheFieldWithTheShippedEconomy) {
  GameController* controller = Build(false, 0);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->CurrentLevels().size(), static_cast<std::size_t>(kUpgradeTypeCount));
  ASSERT_TRUE(controller->field);
  EXPECT_GT(controller->field->GrassesCount(), 0);
  ASSERT_TRUE(controller->money);
  EXPECT_EQ(controller->money->saveKey, GameSceneBuilder::kMoneyKey);
  EXPECT_EQ(controller->money->saveTypeOnPositiveDelta, CurrencyManager::SaveType::Delay);
  EXPECT_FALSE(controller->increaseMoneyButton->gameObject().ActiveSelf());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  const nlohmann::json dump = DumpSections::Collect()["game"];
  EXPECT_EQ(dump["balance"], 0.0);
  EXPECT_EQ(dump["stage"], 0);
  EXPECT_EQ(dump["levels"]["Restart"], 0);
  EXPECT_EQ(dump["field"]["blades"], controller->field->GrassesCount());
  EXPECT_TRUE(dump["drones"].empty());
}

TEST_F(GameSceneBuilderTest, CheatsShowTheButtonsAndDebugDronesAreBoughtOnTheFirstFrame) {
  GameController* controller = Build(true, 2);
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->increaseMoneyButton->gameObject().ActiveSelf());
  EXPECT_EQ(controller->CurrentLevel(UpgradeType::Drone1), 1);
  EXPECT_EQ(controller->CurrentLevel(UpgradeType::Drone2), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Drone2Level"), 1);
  EXPECT_EQ(controller->dronesContainer->Drones().size(), 2u);
  const nlohmann::json dump = DumpSections::Collect()["game"];
  ASSERT_EQ(dump["drones"].size(), 2u);
  EXPECT_EQ(dump["drones"][0]["type"], "Drone1");

  // The drones already earn; the cheat doubles whatever is there.
  controller->money->Transaction(50);
  const double before = controller->money->CurrentValue();
  controller->increaseMoneyButton->onClick.Invoke();
  EXPECT_DOUBLE_EQ(controller->money->CurrentValue(), 2 * before);
}

}  // namespace
}  // namespace tuft
