/*
 * Runs a game controller, its money store and the upgrade panel together and checks that a
 * restored save, a purchase and a move to a new field show up on the buttons. StartGame builds and
 * starts the whole set, so stored levels and the balance have to be written to PlayerPrefs before
 * it is called. After that, tests act through button clicks, the restart window, level updates and
 * money transactions.
 */
#include <memory>
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "boosters/OkWindow.h"
#include "boosters/RewardWindowFactory.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradeTypeViewSettings.h"

namespace tuft {
namespace {

using upgradetest::UpgradeTest;

// A game controller with its money store and the upgrade panel (no field, no global level),
// three fields, and a rule that shows the Drone2 button on field 1 once Drone1 is bought.
class UpgradePanelControllerTest : public UpgradeTest {
 protected:
  GameController& StartGame() {
    GameObject* moneyObject = GameObject::Create("Money");
    // The object stays inactive until its component is configured, so the component does not go
    // live without its save key.
    moneyObject->SetActive(false);
    money = moneyObject->AddComponent<CurrencyManager>();
    money->saveKey = "Balance";
    money->initOnStart = false;
    moneyObject->SetActive(true);

    panel = canvas->gameObject().AddComponent<UpgradePanel>();
    panel->containerTransform = container;
    panel->restartUpgradeWindow = BuildOkWindow(canvas->transform(), "RestartWindow");
    UpgradeTypeViewSettings rule;
    rule.type = UpgradeType::Drone2;
    rule.requiredType = UpgradeType::Drone1;
    rule.value = ViewValue::Show;
    rule.sign = ViewValueSign::MoreEqually;
    rule.requiredOtherUpgradeLevel = 1;
    rule.fieldNumbers = {1};
    panel->settings = {rule};

    GameObject* object = GameObject::Create("GameController");
    object->SetActive(false);
    controller = object->AddComponent<GameController>();
    controller->money = money;
    controller->upgradePanel = panel;
    for (float multiplier : {1.0f, 2.0f, 4.0f}) {
      controller->stagesSettings.push_back(StageSettings{nullptr, multiplier, {}});
    }
    auto drone = [&](UpgradeType type) {
      auto data = Upgrade(type, {0, 3, 4}, {50, 100, 100});
      data->upgradeObjectTypedData = UpgradeObjectType::Drone;
      return data;
    };
    controller->datas = {
        Upgrade(UpgradeType::GrassCost, {1, 2, 3}, {40, 80, 80}), drone(UpgradeType::Drone1),
        drone(UpgradeType::Drone2),
        Upgrade(UpgradeType::Restart, {0, 1, 2}, {2, 3, 3}, UpgradeCostType::Level)};
    auto* restart =
        dynamic_cast<RestartUpgradeButton*>(&Template(UpgradeButtonFactory::Kind::Restart));
    // Changes the shared template, so it has to happen before the controller goes active and
    // buttons are made from it.
    restart->sprites.resize(3);
    object->SetActive(true);
    engine.Frame(1.0f / 60);
    return *controller;
  }

  // Dereferences the lookup, so type has to be one of the four upgrades in datas.
  UpgradeButton& ButtonOf(UpgradeType type) { return *panel->FindButton(type); }
  bool Visible(UpgradeType type) { return ButtonOf(type).gameObject().ActiveSelf(); }

  CurrencyManager* money = nullptr;
  UpgradePanel* panel = nullptr;
  GameController* controller = nullptr;
};

TEST_F(UpgradePanelControllerTest, ThePanelStartsWithTheRestoredLevelsAndTheStoredBalance) {
  PlayerPrefs::SetInt("GrassCostLevel", 1);
  PlayerPrefs::SetInt("Drone1Level", 2);
  PlayerPrefs::SetInt("RestartLevel", 1);
  PlayerPrefs::SetString("Balance", "80");
  StartGame();
  ASSERT_EQ(panel->Buttons().size(), 4u);
  EXPECT_EQ(panel->CurrentField(), 1);
  EXPECT_EQ(ButtonOf(UpgradeType::GrassCost).CurrentLevel(), 1);
  // Levels count from 0 and the caption from 1, so level 1 reads "Level 2".
  EXPECT_EQ(TextOf(ButtonOf(UpgradeType::GrassCost).levelText), "Level 2");
  // At level 1 the next price is cost[1] = 80, so a balance exactly equal to the price is enough.
  EXPECT_TRUE(ButtonOf(UpgradeType::GrassCost).Interactable()) << "80 buys the price of 80";
  EXPECT_TRUE(Visible(UpgradeType::Drone2)) << "the restored Drone1 level fired the field-1 rule";
}

TEST_F(UpgradePanelControllerTest, APurchaseThroughThePanelReachesTheControllerAndTheLevelShows) {
  PlayerPrefs::SetString("Balance", "100");
  StartGame();
  UpgradeButton& grass = ButtonOf(UpgradeType::GrassCost);
  ASSERT_TRUE(grass.Interactable());
  grass.OnClick();
  EXPECT_EQ(controller->CurrentLevel(UpgradeType::GrassCost), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GrassCostLevel", 0), 1);
  EXPECT_EQ(money->CurrentValue(), 60);
  EXPECT_EQ(TextOf(grass.levelText), "Level 2");
  EXPECT_EQ(TextOf(grass.costText), "$80");
  EXPECT_FALSE(grass.Interactable()) << "60 left, the next level costs 80";
  // The 20 brings the balance from 60 to exactly 80, and the button has to react to the
  // transaction alone, with no call to the panel.
  money->Transaction(20);
  EXPECT_TRUE(grass.Interactable());
}

TEST_F(UpgradePanelControllerTest, ANewFieldRelinksThePanelAndShowsEveryUpgradeAtLevelZero) {
  PlayerPrefs::SetString("Balance", "1000");
  StartGame();
  ButtonOf(UpgradeType::Drone1).OnClick();
  ButtonOf(UpgradeType::GrassCost).OnClick();
  EXPECT_TRUE(Visible(UpgradeType::Drone2)) << "the rule is for field 1 only";
  // Restart is priced in levels: at level 0 it asks for 2, which level 5 covers.
  panel->UpdateLevel(5);

  auto& restart = dynamic_cast<RestartUpgradeButton&>(ButtonOf(UpgradeType::Restart));
  ASSERT_TRUE(restart.Interactable());
  // The click opens the confirmation window, and OnOkClick carries the move out.
  restart.OnClick();
  ASSERT_TRUE(panel->restartUpgradeWindow->IsShow());
  panel->restartUpgradeWindow->OnOkClick();

  EXPECT_EQ(GameController::CurrentStage(), 1);
  EXPECT_EQ(panel->CurrentField(), 1);
  EXPECT_EQ(restart.CurrentLevel(), 1);
  EXPECT_EQ(ButtonOf(UpgradeType::Drone1).CurrentLevel(), 0);
  EXPECT_EQ(TextOf(ButtonOf(UpgradeType::GrassCost).levelText), "Level 1");
  EXPECT_FALSE(Visible(UpgradeType::Drone2)) << "field 1 shows it only once Drone1 is bought";
  // The purchases of 50 and 40 left 910, and the move to the new field wipes that too, so even the
  // grass price of 40 is out of reach.
  EXPECT_EQ(money->CurrentValue(), 0);
  EXPECT_FALSE(ButtonOf(UpgradeType::GrassCost).Interactable());
  // 50 is exactly the level 0 price of Drone1, and buying it satisfies the field 1 rule.
  money->Transaction(50);
  ButtonOf(UpgradeType::Drone1).OnClick();
  EXPECT_TRUE(Visible(UpgradeType::Drone2));
}

}  // namespace
}  // namespace tuft
