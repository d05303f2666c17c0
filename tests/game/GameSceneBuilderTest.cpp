/*
 * Builds the game scene from the shipped data with the scene builders the app uses, runs it
 * without a display, and checks that the parts are linked and the economy matches what the data
 * promises. Build() loads every builder's data, registers the scene, loads it and runs three
 * frames, after which the controller can be found in the scene. The tests then act on the engine
 * or the controller and compare the result with the debug dump, the preferences or a button's
 * caption. One test uses the loader alone, without an engine. Layers, preferences and localization
 * are shared by the whole process, so they are reset around their use.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>

#include "app/FieldSceneBuilder.h"
#include "app/GameSceneBuilder.h"
#include "app/PanelSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/SceneData.h"
#include "app/ShopSceneBuilder.h"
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
#include "engine/text/Localization.h"
#include "engine/time/Clock.h"
#include "game/GameController.h"
#include "game/OfflineIncomeController.h"
#include "game/OfflineTimeTracker.h"
#include "game/ValueStoreUtils.h"
#include "ui/UpgradeButton.h"

namespace tuft {
namespace {

// The shipped scene's economy on the shipped field data, headless.
class GameSceneBuilderTest : public ::testing::Test {
 protected:
  // Layers and preferences may hold state from an earlier test, so both are set up anew here and
  // cleared again in the destructor.
  GameSceneBuilderTest() {
    Layers::Reset();
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
  }
  ~GameSceneBuilderTest() override {
    PlayerPrefs::SetStore(nullptr);
    Layers::Reset();
  }

  // All data is loaded before the scene is registered, in an order that matters: the economy is
  // checked against the number of grass templates, and the progress and panel data need the number
  // of stages from the economy. The two parameters are passed to the economy's builder.
  GameController* Build(bool cheats, int drones) {
    std::string error;
    EXPECT_TRUE(fieldScene.Load(TUFT_DATA_DIR, error)) << error;
    EXPECT_TRUE(gameScene.Load(TUFT_DATA_DIR, fieldScene.GrassTemplates().size(), error))
        << error;
    EXPECT_TRUE(shopScene.Load(TUFT_DATA_DIR, error)) << error;
    EXPECT_TRUE(panelScene.Load(TUFT_DATA_DIR, error)) << error;
    EXPECT_TRUE(progressScene.Load(TUFT_DATA_DIR, gameScene.Data().stages.size(), error)) << error;
    std::vector<std::string> sceneErrors;
    EXPECT_TRUE(LoadTemplates(TUFT_DATA_DIR, sceneErrors)) << ::testing::PrintToString(sceneErrors);
    // The callback captures Build()'s locals by reference, so the scene has to be loaded before
    // Build() returns, as happens below.
    engine.Scenes().RegisterScene("Game", [&](Scene& scene) {
      EXPECT_TRUE(LoadGameScene(TUFT_DATA_DIR, scene, sceneErrors, [&] {
        shopScene.Configure();
        fieldScene.Configure();
      })) << ::testing::PrintToString(sceneErrors);
      // The scene file links the controller to the global level and the panel.
      progressScene.Build(scene);
      panelScene.Build(scene, gameScene.Data().upgrades, gameScene.Data().stages.size());
      // Comes last, after the field, the shop, the progress and the panel have been set up.
      gameScene.Build(fieldScene.GrassTemplates(), cheats, drones);
    });
    engine.Scenes().LoadSceneNow("Game");
    // A few frames let the components start before a test looks at them.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    return FindObjectOfType<GameController>();
  }

  // Declared before the engine and thus destroyed after it.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  // Holds on to the engine and so must stay declared after it; members are destroyed in reverse
  // order.
  PhysicsWorld world{engine};
  FieldSceneBuilder fieldScene;
  ShopSceneBuilder shopScene;
  PanelSceneBuilder panelScene;
  ProgressSceneBuilder progressScene;
  GameSceneBuilder gameScene;
  LogCapture log;
};

TEST_F(GameSceneBuilderTest, TheControllerStartsOnTheFieldWithTheShippedEconomy) {
  GameController* controller = Build(false, 0);
  ASSERT_NE(controller, nullptr);
  // Every upgrade type has a level, so the shipped catalogue leaves none out.
  EXPECT_EQ(controller->CurrentLevels().size(), static_cast<std::size_t>(kUpgradeTypeCount));
  ASSERT_TRUE(controller->field);
  EXPECT_GT(controller->field->GrassesCount(), 0);
  ASSERT_TRUE(controller->money);
  EXPECT_EQ(controller->money->saveKey, "Balance") << "the saves keep the balance under it";
  EXPECT_EQ(controller->money->saveTypeOnPositiveDelta, CurrencyManager::SaveType::Delay);
  EXPECT_FALSE(controller->increaseMoneyButton->gameObject().ActiveSelf());
  // Covers the loading as well as the first frames, because the capture exists from the fixture's
  // construction on.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // The dump must agree with the live objects: a new save shows no money, stage 0 and no drones.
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
  // The count of 2 buys the first two drone types, one level each, and the levels are saved like
  // ordinary purchases.
  EXPECT_EQ(controller->CurrentLevel(UpgradeType::Drone1), 1);
  EXPECT_EQ(controller->CurrentLevel(UpgradeType::Drone2), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Drone2Level"), 1);
  EXPECT_EQ(controller->dronesContainer->Drones().size(), 2u);
  const nlohmann::json dump = DumpSections::Collect()["game"];
  ASSERT_EQ(dump["drones"].size(), 2u);
  EXPECT_EQ(dump["drones"][0]["type"], "Drone1");

  // The drones already earn; the cheat doubles whatever is there.
  controller->money->Transaction(50);
  // Read directly before the click with no frame between, so that the drones' income cannot
  // disturb the exact doubling.
  const double before = controller->money->CurrentValue();
  controller->increaseMoneyButton->onClick.Invoke();
  EXPECT_DOUBLE_EQ(controller->money->CurrentValue(), 2 * before);
}

// The loader counts grass templates as the game controller counts kinds: SpeedGrow4 (kind 3)
// needs the fourth template.
TEST(GameSceneBuilderLoadTest, AnUpgradeBeyondTheGrassTemplatesIsRefused) {
  std::string error;
  GameSceneBuilder fourKinds;
  // The same shipped data is loaded twice with just the template count changed, so the refusal
  // below can only come from that count.
  EXPECT_TRUE(fourKinds.Load(TUFT_DATA_DIR, 4, error)) << error;
  GameSceneBuilder threeKinds;
  EXPECT_FALSE(threeKinds.Load(TUFT_DATA_DIR, 3, error));
  EXPECT_NE(error.find("SpeedGrow4 switches to grass kind 3 (grass template 4) but the field has 3"),
            std::string::npos)
      << error;
}

// The upgrade button's own caption of a level's description.
struct DescriptionCaption : UpgradeButton {
  // Reaches the button's text function through a derived type, so the test compares with the real
  // caption and needs no button object.
  static std::string Of(const LevelVisualData& visual, double value) {
    return DescriptionText(visual, value);
  }
};

// What the panel sells is what the player gets: at every level of the shipped OfflineIncome
// upgrade the payout is the share of the drones' rate that the button's caption names.
TEST_F(GameSceneBuilderTest, TheOfflinePayoutIsTheShareTheUpgradeButtonSells) {
  // Captions come from the localization tables, so the language is fixed before the scene is built
  // and the tables are cleared at the end.
  Localization& localization = Localization::Instance();
  localization.Clear();
  ASSERT_TRUE(localization.LoadDirectory(std::filesystem::path(TUFT_DATA_DIR) / "localization"));
  ASSERT_TRUE(localization.SetLanguage("en"));
  GameController* controller = Build(false, 0);
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->offlineIncomeController);
  OfflineIncomeController& offline = *controller->offlineIncomeController;
  UpgradeData* upgrade = controller->FindData(UpgradeType::OfflineIncome);
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(upgrade->visual);
  engine.SetPaused(false);  // the start's own notice, which the controller ignores

  const double rate = 10;
  // The longest time away that is paid. The session below is set three times as long ago, so the
  // payout is based on exactly this time.
  const double capped = offline.maxTimeForOfflineIncome;
  for (std::int32_t n = 0; n < upgrade->MaxLevel(); ++n) {
    controller->SetUpgradeLevel(UpgradeType::OfflineIncome, n);
    // Level, rate and session time must all be in place before the notice that triggers the
    // calculation. The rate is written directly, which avoids the setter's rule of keeping the
    // larger value.
    ValueStoreUtils::SetDouble(GameController::kLastIncomePerSecondKey, rate);
    GameController::SetLastSession(Clock::Now().AddSeconds(-3 * capped));
    engine.SetPaused(false);  // a return to the game

    const LevelVisualData* visual = (*upgrade->visual)[n];
    ASSERT_NE(visual, nullptr);
    const std::string caption = DescriptionCaption::Of(*visual, upgrade->values[n]);
    const std::size_t percent = caption.find('%');
    ASSERT_NE(percent, std::string::npos) << caption;
    // Walks back from the percent sign over the digits before it. For a caption with "25%" this
    // yields "25" and a share of 0.25, so the payout must be the capped time x 10 x 0.25. Whole
    // percentages are expected; a decimal point would end the walk.
    std::size_t digits = percent;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(caption[digits - 1]))) --digits;
    const double sold = std::stod(caption.substr(digits, percent - digits)) / 100;
    EXPECT_NEAR(offline.CurrentOfflineIncome(), capped * rate * sold, 1e-6)
        << "level " << n << ": \"" << caption << "\"";
  }
  localization.Clear();
}

TEST_F(GameSceneBuilderTest, QuitWritesTheCloseTime) {
  Build(false, 0);
  ASSERT_NE(FindObjectOfType<OfflineTimeTracker>(), nullptr);
  // Shows that the start alone does not write the key, so the value found later comes from
  // quitting.
  EXPECT_FALSE(PlayerPrefs::HasKey(OfflineTimeTracker::kApplicationCloseTimeKey));
  // This reading and the one in the last check enclose the quit, so the stored time can be tested
  // without fixing the clock.
  const std::uint64_t before = OfflineTimeTracker::NowMilliseconds();
  engine.Quit();
  const std::string stored = PlayerPrefs::GetString(OfflineTimeTracker::kApplicationCloseTimeKey);
  ASSERT_FALSE(stored.empty());
  // Digits alone are required, because std::stoull would also accept leading spaces, a sign or
  // trailing text.
  EXPECT_EQ(stored.find_first_not_of("0123456789"), std::string::npos) << stored;
  EXPECT_GE(std::stoull(stored), before);
  EXPECT_LE(std::stoull(stored), OfflineTimeTracker::NowMilliseconds());
}

}  // namespace
}  // namespace tuft
