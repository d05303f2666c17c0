// The balancing bot in the real game scene (headless, an empty save): its finger cuts at both
// frame lengths, the upgrades it must pass over, and a global level collected in its own frame.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "field/GrassField.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/tools/GameplayBot.h"
#include "game/tools/GameplayBotStatistic.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

class GameplayBotTest : public ::testing::Test {
 protected:
  // Builds the scene with the bot; `botJson` replaces the shipped bot settings when given.
  void Start(std::optional<std::string> botJson = std::nullopt) {
    AppOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 7;
    options.saveDir = dir / "save";
    options.culture = "invariant";
    options.bot = true;
    if (botJson) {
      testing::WriteFile(dir / "bot.json", *botJson);
      options.botFile = dir / "bot.json";
    }
    app.emplace(options);
    ASSERT_EQ(app->Prepare(), kExitOk);
    bot = app->Bot();
    ASSERT_NE(bot, nullptr);
    field = FindObjectOfType<GrassField>();
    controller = FindObjectOfType<GameController>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(controller, nullptr);
  }
  std::int64_t FingerCuts() const { return field->CutCount(Grass::GrassCutType::Finger); }

  testing::TempDir dir;
  std::optional<GameApp> app;
  GameplayBot* bot = nullptr;
  GrassField* field = nullptr;
  GameController* controller = nullptr;
};

TEST_F(GameplayBotTest, CutsTwentyASecondAtShortAndLongFrames) {
  // Purchases would change nothing here, but drones would: no money, no drones.
  Start(
      R"({"cutInSecond": 20, "avoidUpgrade": ["GrassCost", "SpeedGrow", "Drone1", "OfflineIncome"]})");
  std::vector<std::int64_t> perFrame;
  for (int i = 0; i < 60; ++i) {
    const std::int64_t before = FingerCuts();
    app->GameEngine()->Frame(1.0f / 60);
    perFrame.push_back(FingerCuts() - before);
  }
  // One cut every third frame: 20 in the second, never two in one frame.
  EXPECT_EQ(FingerCuts(), 20);
  EXPECT_LE(*std::max_element(perFrame.begin(), perFrame.end()), 1);
  for (int i = 0; i < 5; ++i) {
    const std::int64_t before = FingerCuts();
    app->GameEngine()->Frame(0.2f);
    EXPECT_EQ(FingerCuts() - before, 4) << "frame " << i;
  }
}

TEST_F(GameplayBotTest, NeverBuysAnAvoidedUpgradeAndBuysTheNextInstead) {
  Start(R"({"avoidUpgrade": ["GrassCost"]})");
  std::vector<UpgradeType> bought;
  bot->Purchased.Add([&](const BotPurchase& purchase) { bought.push_back(purchase.upgrade); });
  app->RunSeconds(60);
  EXPECT_EQ(controller->CurrentLevel(UpgradeType::GrassCost), 0);
  ASSERT_FALSE(bought.empty());
  // GrassCost is the first and cheapest button: without it the regrowth upgrade comes first.
  EXPECT_EQ(bought.front(), UpgradeType::SpeedGrow);
  EXPECT_EQ(std::count(bought.begin(), bought.end(), UpgradeType::GrassCost), 0);
  // Every level the game holds is one the bot bought.
  std::size_t levels = 0;
  for (const auto& [type, at] : controller->CurrentLevels()) levels += static_cast<std::size_t>(at);
  EXPECT_EQ(levels, bought.size());
}

TEST_F(GameplayBotTest, CollectsALevelInItsFrameWithThePlainReward) {
  Start();
  LevelController* level = bot->level.Get();
  ASSERT_NE(level, nullptr);
  std::vector<double> rewards;
  // Income that arrives later in the frame of a collection already fills the next level.
  double sinceReward = 0;
  controller->MoneyTransactionApply.Add([&](MoneyTransactionType type, double amount) {
    if (type == MoneyTransactionType::LevelIncome) {
      rewards.push_back(amount);
      sinceReward = 0;
    } else {
      sinceReward += amount;
    }
  });
  int collected = 0;
  const LevelTable table = level->LevelData();
  for (int frame = 0; frame < 60 * 90 && collected < 2; ++frame) {
    const int before = level->CurrentLevel();
    app->RunFrames(1);
    // However a frame ends, the level-up button is never left waiting for a press.
    ASSERT_FALSE(level->IsLevelUpButtonActive()) << "frame " << frame;
    if (level->CurrentLevel() == before) continue;
    ++collected;
    EXPECT_EQ(level->CurrentLevel(), before + 1);
    EXPECT_NEAR(level->CurrentValue(), sinceReward, 1e-9);
    ASSERT_EQ(rewards.size(), static_cast<std::size_t>(collected));
    EXPECT_EQ(rewards.back(), table.values[static_cast<std::size_t>(before)]);
  }
  ASSERT_EQ(collected, 2);
  // Each level is in the field's record, with the time since the previous one.
  const FieldStatistic* record = bot->CurrentFieldStatistic();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->levels.size(), 2u);
  EXPECT_EQ(record->levels[0].level, 1);
  EXPECT_EQ(record->levels[1].DeltaTimeView,
            "+" + LevelTime::SpanView(record->levels[1].time - record->levels[0].time));
}

}  // namespace
}  // namespace tuft
