/*
 * Drives an upgrade panel through its rules and checks which buttons are visible and which
 * priority last decided each one. A rule names a button to show or hide, a second upgrade whose
 * level it watches, a comparison and the fields it applies on. Linking sets the starting state for
 * a field: a button with a Show rule in force waits hidden, the others start visible, and NoAds is
 * left alone. Later level changes make the rules fire, and a rule takes effect only if its
 * priority is above the recorded one, which is -1 after linking.
 */
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "boosters/OkWindow.h"
#include "boosters/RewardWindowFactory.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace tuft {
namespace {

using upgradetest::UpgradeTest;

// Leaves requiredGlobalLevel at its default. The priority defaults to 0, so rules built without
// one are equals and cannot override each other.
UpgradeTypeViewSettings Rule(UpgradeType type, UpgradeType requiredType, ViewValue value,
                             ViewValueSign sign, int level, std::vector<int> fields,
                             int priority = 0) {
  UpgradeTypeViewSettings rule;
  rule.type = type;
  rule.requiredType = requiredType;
  rule.value = value;
  rule.sign = sign;
  rule.requiredOtherUpgradeLevel = level;
  rule.fieldNumbers = std::move(fields);
  rule.priority = priority;
  return rule;
}

// A panel over SpeedGrow, Drone1, Drone2, Drone3, Restart and NoAds, each with four levels.
class UpgradePanelTest : public UpgradeTest {
 protected:
  // The container, the restart window and the upgrade data are ready before a test calls Init.
  // Tests pick upgrades by position in datas: 0 is SpeedGrow, 1 is Drone1, 2 is Drone2 and 3 is
  // Drone3.
  UpgradePanelTest() {
    panel = canvas->gameObject().AddComponent<UpgradePanel>();
    panel->containerTransform = container;
    panel->restartUpgradeWindow = BuildOkWindow(canvas->transform(), "RestartWindow");
    for (UpgradeType type : {UpgradeType::SpeedGrow, UpgradeType::Drone1, UpgradeType::Drone2,
                             UpgradeType::Drone3, UpgradeType::Restart, UpgradeType::NoAds}) {
      datas.push_back(Upgrade(type, {0, 1, 2, 3}, {10, 20, 30, 40}));
    }
  }

  // The rules are stored before the panel's own Init, which is when they are linked. Afterwards
  // each upgrade is set to level 0, including those whose button was left out, so the panel has to
  // accept a level for a type without a button.
  void Init(std::vector<UpgradeTypeViewSettings> rules, int field = 0) {
    panel->settings = std::move(rules);
    panel->Init(datas, field);
    for (const auto& data : datas) panel->SetCurrentLevel(data->upgradeTypedData, 0);
  }
  // Also false when the panel has no button of that type, so a test that cares about the
  // difference has to check FindButton itself.
  bool Visible(UpgradeType type) const {
    UpgradeButton* button = panel->FindButton(type);
    return button && button->gameObject().ActiveSelf();
  }
  // Gives -1 while no rule has changed the button since the last linking, otherwise the priority
  // of the rule that did. The type must have a button, because the pointer is not checked.
  int Priority(UpgradeType type) const { return panel->FindButton(type)->ViewPriority(); }

  UpgradePanel* panel = nullptr;
  std::vector<std::shared_ptr<UpgradeData>> datas;
};

// Buttons must follow the order of datas, since each one is compared with the entry at the same
// index.
TEST_F(UpgradePanelTest, InitMakesOneNamedButtonPerUpgradeAndHandsTheWindowToTheNewFieldButton) {
  Init({});
  ASSERT_EQ(panel->Buttons().size(), datas.size());
  for (std::size_t i = 0; i < datas.size(); ++i) {
    const UpgradeButton& button = *panel->Buttons()[i];
    EXPECT_EQ(button.type, datas[i]->upgradeTypedData);
    EXPECT_EQ(button.gameObject().Name(), UpgradeTypeName(button.type));
    EXPECT_EQ(button.gameObject().Parent(), &container->gameObject());
    EXPECT_EQ(button.UpgradeData(), datas[i]);
  }
  auto* restart = dynamic_cast<RestartUpgradeButton*>(panel->FindButton(UpgradeType::Restart));
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->confirmWindow.Get(), panel->restartUpgradeWindow.Get());
  EXPECT_EQ(panel->CurrentField(), 0);
}

// The cost type is changed before Init, so the button is built with it. SpeedGrow becomes
// clickable through the gold and Drone1 through the level. Of Drone1's two clicks only the first
// may reach the listener.
TEST_F(UpgradePanelTest, EnabledClicksReachTheListenerAndBalanceAndLevelReachTheButtons) {
  datas[1]->costType = UpgradeCostType::Level;
  Init({});
  std::vector<UpgradeType> clicked;
  panel->OnUpdateClick.Add([&](UpgradeType type) { clicked.push_back(type); });
  panel->UpdateGold(10);
  panel->UpdateLevel(9);
  EXPECT_EQ(panel->CurrentLevel(), 9);
  EXPECT_TRUE(panel->FindButton(UpgradeType::SpeedGrow)->Interactable());
  EXPECT_TRUE(panel->FindButton(UpgradeType::Drone1)->Interactable());
  panel->FindButton(UpgradeType::Drone1)->OnClick();
  panel->FindButton(UpgradeType::Drone1)->OnClick();
  EXPECT_EQ(clicked, std::vector<UpgradeType>{UpgradeType::Drone1});
}

// Drone2 starts hidden because its Show rule lists field 0. Drone1 at level 1 meets "1 or more",
// which shows Drone2 and records priority 0. Going back to level 0 no longer meets the rule, yet
// the button stays visible.
TEST_F(UpgradePanelTest, AShowRuleUnlocksTheNextDroneWhenTheFirstIsBoughtOnItsFields) {
  Init({Rule(UpgradeType::Drone2, UpgradeType::Drone1, ViewValue::Show, ViewValueSign::MoreEqually,
             1, {0, 2})});
  EXPECT_FALSE(Visible(UpgradeType::Drone2)) << "waits for its rule";
  EXPECT_TRUE(Visible(UpgradeType::Drone1));
  EXPECT_TRUE(Visible(UpgradeType::Drone3));
  panel->SetCurrentLevel(UpgradeType::Drone1, 1);
  EXPECT_TRUE(Visible(UpgradeType::Drone2));
  EXPECT_EQ(Priority(UpgradeType::Drone2), 0);
  panel->SetCurrentLevel(UpgradeType::Drone1, 0);
  EXPECT_TRUE(Visible(UpgradeType::Drone2)) << "a rule does not undo its change";
}

// The panel is on field 1. The first rule lists only field 2, so it neither hides Drone2 at the
// start nor acts later. Level 3 would satisfy the Hide rule, but its empty field list keeps Drone3
// visible with priority still at -1.
TEST_F(UpgradePanelTest, ARuleFiresOnlyOnTheFieldsItLists) {
  Init({Rule(UpgradeType::Drone2, UpgradeType::Drone1, ViewValue::Show, ViewValueSign::MoreEqually,
             1, {2}),
        Rule(UpgradeType::Drone3, UpgradeType::Drone1, ViewValue::Hide, ViewValueSign::MoreEqually,
             1, {})},
       1);
  EXPECT_TRUE(Visible(UpgradeType::Drone2)) << "no rule in force on field 1 shows it";
  EXPECT_TRUE(Visible(UpgradeType::Drone3)) << "an empty field list is in force nowhere";
  panel->SetCurrentLevel(UpgradeType::Drone1, 3);
  EXPECT_TRUE(Visible(UpgradeType::Drone3));
  EXPECT_EQ(Priority(UpgradeType::Drone3), -1);
}

// Uses Hide rules because their button starts visible, so a hidden button proves that the rule
// fired. Levels 1, 2 and 3 lie below, at and above the rule's level 2, which together tell all six
// signs apart.
TEST_F(UpgradePanelTest, EverySignComparesTheWatchedLevelWithTheRulesLevel) {
  struct SignCase {
    ViewValueSign sign;
    std::vector<bool> firesAt;  // watched levels 1, 2, 3 against rule level 2
  };
  const SignCase cases[] = {
      {ViewValueSign::Less, {true, false, false}},
      {ViewValueSign::LessEqually, {true, true, false}},
      {ViewValueSign::Equally, {false, true, false}},
      {ViewValueSign::MoreEqually, {false, true, true}},
      {ViewValueSign::More, {false, false, true}},
      {ViewValueSign::NotEqual, {true, false, true}},
  };
  std::vector<UpgradeTypeViewSettings> rules;
  for (const SignCase& c : cases) {
    rules.push_back(
        Rule(UpgradeType::Drone2, UpgradeType::Drone1, ViewValue::Hide, c.sign, 2, {-1}));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (int level = 1; level <= 3; ++level) {
      // A fresh panel per case: the subscriptions are made once, at the first linking.
      UpgradePanel* fresh = canvas->gameObject().AddComponent<UpgradePanel>();
      fresh->containerTransform = container;
      fresh->settings = {rules[i]};
      // Only Drone1, the watched upgrade, and Drone2, the one being hidden, are needed. The level
      // is set directly, without the usual pass through 0, which would already fire Less,
      // LessEqually and NotEqual.
      fresh->Init({datas[1], datas[2]}, 0);
      fresh->SetCurrentLevel(UpgradeType::Drone1, level);
      const bool hidden = !fresh->FindButton(UpgradeType::Drone2)->gameObject().ActiveSelf();
      EXPECT_EQ(hidden, cases[i].firesAt[static_cast<std::size_t>(level - 1)])
          << "sign " << static_cast<int>(cases[i].sign) << ", watched level " << level;
    }
  }
}

// In the first order Show records 0 and Hide, with 1 above 0, takes over. In the second order Hide
// has nothing to change on a hidden button, so -1 stays recorded and Show, with 0 above -1, can
// still act.
TEST_F(UpgradePanelTest, AHigherPriorityHideOverridesAnEarlierShowButNotTheOtherWayRound) {
  const auto show = Rule(UpgradeType::Drone3, UpgradeType::Drone1, ViewValue::Show,
                         ViewValueSign::MoreEqually, 1, {-1}, 0);
  const auto hide = Rule(UpgradeType::Drone3, UpgradeType::Drone2, ViewValue::Hide,
                         ViewValueSign::MoreEqually, 1, {-1}, 1);
  Init({show, hide});
  EXPECT_FALSE(Visible(UpgradeType::Drone3));

  // Show first, then Hide: the button ends hidden.
  panel->SetCurrentLevel(UpgradeType::Drone1, 1);
  EXPECT_TRUE(Visible(UpgradeType::Drone3));
  panel->SetCurrentLevel(UpgradeType::Drone2, 1);
  EXPECT_FALSE(Visible(UpgradeType::Drone3));
  EXPECT_EQ(Priority(UpgradeType::Drone3), 1);

  // Hide first (finds it hidden, records nothing), then Show: the button ends visible.
  panel->LinkViews(0, false);
  panel->SetCurrentLevel(UpgradeType::Drone2, 2);
  EXPECT_EQ(Priority(UpgradeType::Drone3), -1);
  panel->SetCurrentLevel(UpgradeType::Drone1, 2);
  EXPECT_TRUE(Visible(UpgradeType::Drone3));
  EXPECT_EQ(Priority(UpgradeType::Drone3), 0);
}

// Show acts first and records 0. The Hide rule's condition is then met too, but its own 0 is not
// above the recorded 0, so the button stays visible.
TEST_F(UpgradePanelTest, RulesOfEqualPriorityNeverOverrideEachOther) {
  Init({Rule(UpgradeType::Drone3, UpgradeType::Drone1, ViewValue::Hide, ViewValueSign::More, 0,
             {-1}),
        Rule(UpgradeType::Drone3, UpgradeType::Drone2, ViewValue::Show, ViewValueSign::More, 0,
             {-1})});
  // The Show rule is in force, so the button starts hidden and the Show rule decides first.
  panel->SetCurrentLevel(UpgradeType::Drone2, 1);
  EXPECT_TRUE(Visible(UpgradeType::Drone3));
  panel->SetCurrentLevel(UpgradeType::Drone1, 1);
  EXPECT_TRUE(Visible(UpgradeType::Drone3));
}

// Linking to another field resets visibility and priorities but adds no subscriptions. Drone1 is
// still at level 1 at that moment, yet Drone2 waits hidden: a rule is judged on a level change,
// not while linking.
TEST_F(UpgradePanelTest, ANewFieldRelinksWithTheNewFieldsRulesAndKeepsTheSubscriptions) {
  Init({Rule(UpgradeType::Drone2, UpgradeType::Drone1, ViewValue::Show, ViewValueSign::MoreEqually,
             1, {0, 1}),
        Rule(UpgradeType::Drone3, UpgradeType::Drone1, ViewValue::Hide, ViewValueSign::MoreEqually,
             1, {-1})});
  panel->SetCurrentLevel(UpgradeType::Drone1, 1);
  ASSERT_TRUE(Visible(UpgradeType::Drone2));
  ASSERT_FALSE(Visible(UpgradeType::Drone3));

  panel->LinkViews(1, false);
  EXPECT_FALSE(Visible(UpgradeType::Drone2)) << "shown on the old field, waits again";
  EXPECT_TRUE(Visible(UpgradeType::Drone3)) << "a button with only Hide rules is visible again";
  EXPECT_EQ(Priority(UpgradeType::Drone3), -1);
  // Level 0 meets neither rule; the step back to 1 is the change that makes the Show rule fire on
  // the new field.
  panel->SetCurrentLevel(UpgradeType::Drone1, 0);
  panel->SetCurrentLevel(UpgradeType::Drone1, 1);
  EXPECT_TRUE(Visible(UpgradeType::Drone2)) << "one subscription per rule, still there";
  // Both rules watch Drone1, hence two subscriptions. Linking must keep that number whichever
  // value its second argument has, or a level change would run the same rule more than once.
  EXPECT_EQ(panel->FindButton(UpgradeType::Drone1)->LevelChanged.Count(), 2u);

  panel->LinkViews(2, true);
  EXPECT_TRUE(Visible(UpgradeType::Drone2)) << "no rule in force on field 2 shows it";
  EXPECT_EQ(panel->FindButton(UpgradeType::Drone1)->LevelChanged.Count(), 2u);
}

// A refused field must keep what the Show rule did on field 0: Drone2 visible with priority 0. The
// log is cleared first, so the single line counted comes from LinkViews.
TEST_F(UpgradePanelTest, ANegativeFieldLogsAndChangesNothing) {
  Init({Rule(UpgradeType::Drone2, UpgradeType::Drone1, ViewValue::Show, ViewValueSign::MoreEqually,
             1, {0})});
  panel->SetCurrentLevel(UpgradeType::Drone1, 1);
  log.Clear();
  panel->LinkViews(-3);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "[UpgradePanel - LinkViews] Try set not correct currentField number (-3)."));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(Visible(UpgradeType::Drone2));
  EXPECT_EQ(Priority(UpgradeType::Drone2), 0);
}

// The first rule's target, Drone9, has no button, so nothing subscribes to Drone1. The second
// watches Drone15, which has no button to report a level, but it still counts as in force and
// keeps Drone2 hidden.
TEST_F(UpgradePanelTest, RulesNamingUpgradesWithoutButtonsAreSkipped) {
  Init({Rule(UpgradeType::Drone9, UpgradeType::Drone1, ViewValue::Show, ViewValueSign::More, 0,
             {-1}),
        Rule(UpgradeType::Drone2, UpgradeType::Drone15, ViewValue::Show, ViewValueSign::More, 0,
             {-1})});
  EXPECT_FALSE(Visible(UpgradeType::Drone2)) << "still waits: its rule is in force";
  EXPECT_EQ(panel->FindButton(UpgradeType::Drone1)->LevelChanged.Count(), 0u);
  panel->SetCurrentLevel(UpgradeType::Drone1, 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// For another button this Show rule would mean hidden after linking. NoAds is switched on by hand
// here and must stay on when the panel links again.
TEST_F(UpgradePanelTest, TheNoAdsButtonsVisibilityIsLeftToIt) {
  Init({Rule(UpgradeType::NoAds, UpgradeType::Drone1, ViewValue::Show, ViewValueSign::More, 5,
             {-1})});
  EXPECT_FALSE(Visible(UpgradeType::NoAds)) << "hidden until the store is ready";
  panel->FindButton(UpgradeType::NoAds)->gameObject().SetActive(true);
  panel->LinkViews(0, false);
  EXPECT_TRUE(Visible(UpgradeType::NoAds));
}

// Covers both ways a template can be absent: Drone2 has visual data without a prefab, Drone3 has
// no visual data at all. Both are changed before Init, which must go on and build the other four
// buttons.
TEST_F(UpgradePanelTest, UpgradesWithoutATemplateAreLeftOutWithAnError) {
  datas[2]->visual->buttonPrefab = nullptr;
  datas[3]->visual = nullptr;
  Init({});
  EXPECT_EQ(panel->Buttons().size(), datas.size() - 2);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "[UpgradePanel - Init] Drone2 has no button template in its visual data; "
                   "its button is left out."));
  EXPECT_EQ(panel->FindButton(UpgradeType::Drone3), nullptr);
}

}  // namespace
}  // namespace tuft
