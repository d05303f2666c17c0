// The shipped upgrades and panel rules on the real panel and buttons: which buttons a player
// sees while playing through every field, and what the buttons say.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "engine/ui/Image.h"
#include "game/EconomyData.h"
#include "ui/AbbrevationUtility.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradePanelRules.h"

namespace tuft {
namespace {

using upgradetest::UpgradeTest;

// At most this many buttons at once, the no-ads button always counted.
constexpr int kMaxVisibleButtons = 10;

// Simulates a player without a game controller: levels is the test's own record of what has been
// bought, and each change to it is passed on to the panel with SetCurrentLevel. Because a panel
// can be rebuilt from levels at any moment, the two have to be kept in step.
class ShippedPanelTest : public UpgradeTest {
 protected:
  ShippedPanelTest() {
    std::string error;
    EXPECT_TRUE(EconomyData::Load(TUFT_DATA_DIR, data, error)) << error;
    EXPECT_TRUE(LoadUpgradePanelRules(std::filesystem::path(TUFT_DATA_DIR) / kUpgradePanelRulesFile,
                                      rules, error))
        << error;
    for (const auto& upgrade : data.upgrades) {
      upgrade->visual->buttonPrefab =
          &Template(UpgradeButtonFactory::KindFor(upgrade->upgradeTypedData)).gameObject();
      levels[upgrade->upgradeTypedData] = 0;
    }
    // MaxLevel counts levels, so Restart's levels 0 to MaxLevel() - 1 are the field numbers. The
    // empty check comes first because Find falls back to the first upgrade.
    fields = data.upgrades.empty() ? 0 : Find(UpgradeType::Restart).MaxLevel();
  }

  UpgradeData& Find(UpgradeType type) {
    for (const auto& upgrade : data.upgrades) {
      if (upgrade->upgradeTypedData == type) return *upgrade;
    }
    // Records the failure and returns the first upgrade, so the caller still gets a valid
    // reference as long as the list is not empty.
    ADD_FAILURE() << "no upgrade " << UpgradeTypeName(type);
    return *data.upgrades.front();
  }

  // A panel as the game controller builds it at start: the rules, the buttons for the field,
  // then every upgrade's level in list order.
  UpgradePanel& StartPanel(std::int32_t field) {
    // Each panel gets its own holder and list, so a restored panel can stand beside the live one
    // without sharing its buttons.
    GameObject* holder = UiFactory::CreateObject("Panel", canvas->transform());
    auto* panel = holder->AddComponent<UpgradePanel>();
    panel->containerTransform = &UiFactory::CreateObject("List", holder->transform())->transform();
    panel->settings = rules;
    panel->Init(data.upgrades, field);
    for (const auto& upgrade : data.upgrades) {
      panel->SetCurrentLevel(upgrade->upgradeTypedData, levels[upgrade->upgradeTypedData]);
    }
    return *panel;
  }

  // What buying a new field does to the panel.
  void NewField(UpgradePanel& panel, std::int32_t field) {
    // The order matters: Restart takes the new field number, the views are linked for that field,
    // and then the other levels drop to 0, so it is the new field's rules that see the reset.
    levels[UpgradeType::Restart] = field;
    panel.SetCurrentLevel(UpgradeType::Restart, field);
    panel.LinkViews(field, false);
    for (const auto& upgrade : data.upgrades) {
      // Restart's level is the field number itself, so resetting it would send the player back to
      // field 0.
      if (upgrade->upgradeTypedData == UpgradeType::Restart) continue;
      levels[upgrade->upgradeTypedData] = 0;
      panel.SetCurrentLevel(upgrade->upgradeTypedData, 0);
    }
  }

  static std::set<UpgradeType> Visible(const UpgradePanel& panel) {
    std::set<UpgradeType> shown;
    for (const Ref<UpgradeButton>& button : panel.Buttons()) {
      // The no-ads button is the store's to show; count it as shown.
      if (button->type == UpgradeType::NoAds || button->gameObject().ActiveSelf()) {
        shown.insert(button->type);
      }
    }
    return shown;
  }

  // Visible upgrades the player can still raise with money.
  std::vector<UpgradeType> Buyable(const UpgradePanel& panel) {
    // The last level has nothing left to buy: with a MaxLevel of 10, the final purchase goes from
    // 8 to 9. Upgrades not priced in money, such as Restart, are left out. The result follows the
    // set's type order, which keeps picks by index repeatable.
    std::vector<UpgradeType> buyable;
    for (UpgradeType type : Visible(panel)) {
      const UpgradeData& upgrade = Find(type);
      if (upgrade.costType == UpgradeCostType::Money && levels[type] < Find(type).MaxLevel() - 1) {
        buyable.push_back(type);
      }
    }
    return buyable;
  }

  struct Playthrough {
    int mostVisible = 0;
    std::vector<std::set<UpgradeType>> seenOnField;  // every upgrade shown at some moment
  };

  // Plays every field until nothing more can be bought, choosing each purchase with `pick`, and
  // checks now and then that a panel restored from the levels looks the same as the live one.
  template <class Pick>
  Playthrough Play(Pick pick) {
    Playthrough result;
    UpgradePanel& panel = StartPanel(0);
    for (std::int32_t field = 0; field < fields; ++field) {
      if (field > 0) NewField(panel, field);
      result.seenOnField.emplace_back();
      // The panel is examined before each purchase and once more after the last, so the opening
      // and final views of a field count too. The loop ends because each purchase raises one level
      // and levels are bounded; pick has to return an element of buyable.
      for (int purchase = 0;; ++purchase) {
        const std::set<UpgradeType> shown = Visible(panel);
        result.mostVisible = std::max(result.mostVisible, static_cast<int>(shown.size()));
        result.seenOnField.back().insert(shown.begin(), shown.end());
        EXPECT_TRUE(shown.count(UpgradeType::Restart)) << "field " << field;
        // Purchases count from 0 on each field, so the check first runs after 74 of them, then
        // after 149. It builds a fresh panel from levels, which must show the same buttons as the
        // one that lived through every purchase.
        if (purchase % 75 == 74) {
          EXPECT_EQ(Visible(StartPanel(field)), shown) << "restored on field " << field;
        }
        const std::vector<UpgradeType> buyable = Buyable(panel);
        if (buyable.empty()) break;
        const UpgradeType bought = pick(buyable);
        // The increment comes first, so the panel receives the level just reached.
        panel.SetCurrentLevel(bought, ++levels[bought]);
      }
    }
    return result;
  }

  EconomyData data;
  std::vector<UpgradeTypeViewSettings> rules;
  std::map<UpgradeType, std::int32_t> levels;
  std::int32_t fields = 0;
};

TEST_F(ShippedPanelTest, EveryRuleNamesAShippedUpgradeAndLeavesRestartAndNoAdsAlone) {
  ASSERT_FALSE(rules.empty());
  std::set<UpgradeType> shipped;
  for (const auto& upgrade : data.upgrades) shipped.insert(upgrade->upgradeTypedData);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const UpgradeTypeViewSettings& rule = rules[i];
    EXPECT_TRUE(shipped.count(rule.type)) << "rule " << i;
    EXPECT_TRUE(shipped.count(rule.requiredType)) << "rule " << i;
    // Play expects Restart to be visible at every step, and Visible counts NoAds as shown whatever
    // its state, so a rule targeting either would clash with these tests. A rule may still depend
    // on Restart's level.
    EXPECT_NE(rule.type, UpgradeType::Restart) << "rule " << i;
    EXPECT_NE(rule.type, UpgradeType::NoAds) << "rule " << i;
    EXPECT_NE(rule.requiredType, UpgradeType::NoAds) << "rule " << i;
    EXPECT_FALSE(rule.fieldNumbers.empty()) << "rule " << i;
    for (std::int32_t field : rule.fieldNumbers) {
      EXPECT_TRUE(field == -1 || (field >= 0 && field < fields)) << "rule " << i;
    }
  }
}

// The cheapest visible upgrade first: the steady player who keeps everything levelled.
TEST_F(ShippedPanelTest, ASteadyPlayerNeverSeesMoreThanTenButtonsAndMeetsEachFieldsOwnSet) {
  const Playthrough run = Play([&](const std::vector<UpgradeType>& buyable) {
    // Compares the price of the next level, cost[current level]. On a tie min_element keeps the
    // first, which is the lower type value.
    return *std::min_element(buyable.begin(), buyable.end(), [&](UpgradeType a, UpgradeType b) {
      return Find(a).cost[static_cast<std::size_t>(levels[a])] <
             Find(b).cost[static_cast<std::size_t>(levels[b])];
    });
  });
  EXPECT_LE(run.mostVisible, kMaxVisibleButtons);
  // Fatal on purpose, since the loop below indexes expected, which has exactly seven rows.
  ASSERT_EQ(run.seenOnField.size(), 7u);
  struct FieldSet {
    int lastDrone;
    UpgradeType richestGrass;
  };
  // Row 1, for example, expects drones 1 to 9 and the grasses SpeedGrow and SpeedGrow2 at some
  // moment on field 1, and no others of either kind.
  const FieldSet expected[] = {{6, UpgradeType::SpeedGrow},   {9, UpgradeType::SpeedGrow2},
                               {12, UpgradeType::SpeedGrow3}, {15, UpgradeType::SpeedGrow4},
                               {18, UpgradeType::SpeedGrow4}, {20, UpgradeType::SpeedGrow4},
                               {22, UpgradeType::SpeedGrow4}};
  const UpgradeType grasses[] = {UpgradeType::SpeedGrow, UpgradeType::SpeedGrow2,
                                 UpgradeType::SpeedGrow3, UpgradeType::SpeedGrow4};
  for (std::size_t field = 0; field < run.seenOnField.size(); ++field) {
    const std::set<UpgradeType>& seen = run.seenOnField[field];
    for (int drone = 1; drone <= kDroneUpgradeCount; ++drone) {
      EXPECT_EQ(seen.count(*DroneUpgrade(drone)) == 1, drone <= expected[field].lastDrone)
          << "drone " << drone << " on field " << field;
    }
    // Turns true only after the richest grass has been checked, so that grass is still expected.
    // On field 1, SpeedGrow and SpeedGrow2 must appear, while SpeedGrow3 and SpeedGrow4 must not.
    bool beyond = false;
    for (UpgradeType grass : grasses) {
      EXPECT_EQ(seen.count(grass) == 1, !beyond) << UpgradeTypeName(grass) << " on field " << field;
      beyond = beyond || grass == expected[field].richestGrass;
    }
    EXPECT_TRUE(seen.count(UpgradeType::OfflineIncome)) << "field " << field;
    EXPECT_TRUE(seen.count(UpgradeType::GrassCost)) << "field " << field;
  }
}

TEST_F(ShippedPanelTest, APlayerBuyingAtRandomNeverSeesMoreThanTenButtons) {
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    std::mt19937 random(seed);
    // The previous run leaves levels at their end values, Restart included, and Play builds its
    // first panel from them.
    for (auto& [type, level] : levels) level = 0;
    const Playthrough run = Play([&](const std::vector<UpgradeType>& buyable) {
      // The standard fixes the output of mt19937 but not that of its distributions, so the plain
      // remainder gives the same purchases for a seed with every library.
      return buyable[random() % buyable.size()];
    });
    EXPECT_LE(run.mostVisible, kMaxVisibleButtons) << "seed " << seed;
  }
}

TEST_F(ShippedPanelTest, AFreshGameShowsTheFirstUpgradesAndTheOfflineShareAfterTheFirstDrone) {
  UpgradePanel& panel = StartPanel(0);
  EXPECT_EQ(Visible(panel),
            (std::set<UpgradeType>{UpgradeType::GrassCost, UpgradeType::SpeedGrow,
                                   UpgradeType::Drone1, UpgradeType::Restart, UpgradeType::NoAds}));
  // The record changes along with the panel, as in Play.
  levels[UpgradeType::Drone1] = 1;
  panel.SetCurrentLevel(UpgradeType::Drone1, 1);
  EXPECT_TRUE(Visible(panel).count(UpgradeType::Drone2));
  EXPECT_TRUE(Visible(panel).count(UpgradeType::OfflineIncome));
}

// Checks button texts on single buttons made by Create, without a panel or its rules. The base
// constructor clears the localization, so the shipped texts are loaded here, after it.
class ShippedCaptionsTest : public ShippedPanelTest {
 protected:
  ShippedCaptionsTest() {
    EXPECT_TRUE(Localization::Instance().LoadDirectory(std::filesystem::path(TUFT_DATA_DIR) /
                                                       "localization"));
  }
  // The German part of the test changes the process-wide culture, so it is put back here.
  ~ShippedCaptionsTest() override { Culture::SetCurrent("en-US"); }

  UpgradeButton& Shown(UpgradeType type, std::int32_t level) {
    UpgradeButton& button = Create(data.upgrades.at(Index(type)));
    button.SetCurrentLevel(level);
    return button;
  }
  std::size_t Index(UpgradeType type) {
    for (std::size_t i = 0; i < data.upgrades.size(); ++i) {
      if (data.upgrades[i]->upgradeTypedData == type) return i;
    }
    return 0;
  }
  // Expected prices use the game's own abbreviation, so the table fixes the amount and the place
  // of the dollar sign but not how large numbers are shortened.
  static std::string Money(double amount) { return AbbrevationUtility::AbbreviateNumber(amount); }
};

TEST_F(ShippedCaptionsTest, ButtonsSayWhatTheUpgradeDoesInEnglishAndGerman) {
  ASSERT_TRUE(Localization::Instance().SetLanguage("en"));
  struct Caption {
    UpgradeType type;
    std::int32_t level;
    std::string title, description, levelText, price;
  };
  // Levels count from 0: Drone1 at level 1 reads "Level 2" and shows the price of the step to
  // level 2. Drones and grasses read "New!" at level 0, while Offline Income starts at "Level 1"
  // and Restart names its field.
  const Caption english[] = {
      {UpgradeType::Drone1, 0, "Drone 1", "A drone with a saw\ncuts the grass for you", "New!",
       "$" + Money(200)},
      {UpgradeType::Drone1, 1, "Drone 1", "Saw speed\n3.0", "Level 2", "$" + Money(320)},
      {UpgradeType::GrassCost, 2, "Sharper Blades", "Price per blade\n$" + Money(1.44), "Level 3",
       "$" + Money(72.2)},
      {UpgradeType::SpeedGrow, 1, "Fast Regrowth", "Regrowth time\n9.2 s", "Level 2",
       "$" + Money(80)},
      {UpgradeType::SpeedGrow3, 0, "Reed", "A richer grass\n100x money per blade", "New!",
       "$" + Money(3e7)},
      {UpgradeType::OfflineIncome, 0, "Offline Income",
       "Earnings while away\n10% of the drones' income", "Level 1", "$" + Money(400)},
      {UpgradeType::OfflineIncome, 9, "Offline Income",
       "Earnings while away\n100% of the drones' income", "Level 10", ""},
      {UpgradeType::Restart, 0, "New Field", "Move on from field 1\nmore money per blade",
       "Field 1", "Level 12"},
      {UpgradeType::Restart, 6, "All Fields Open",
       "Field 7 is the last one\nmore fields are coming", "Field 7", ""},
  };
  for (const Caption& expected : english) {
    UpgradeButton& button = Shown(expected.type, expected.level);
    const std::string where =
        std::string(UpgradeTypeName(expected.type)) + " level " + std::to_string(expected.level);
    EXPECT_EQ(TextOf(button.title), expected.title) << where;
    EXPECT_EQ(TextOf(button.description), expected.description) << where;
    EXPECT_EQ(TextOf(button.levelText), expected.levelText) << where;
    // An empty price marks a last level, where the cost text is not compared.
    if (!expected.price.empty()) {
      EXPECT_EQ(TextOf(button.costText), expected.price) << where;
    }
    ASSERT_TRUE(button.upgradeImage) << where;
    EXPECT_EQ(button.upgradeImage->Sprite(),
              (*data.upgrades.at(Index(expected.type))->visual)[expected.level]->upgradeSprite)
        << where;
  }

  ASSERT_TRUE(Localization::Instance().SetLanguage("de"));
  // Language and culture are separate settings, and both change before the buttons below are
  // created. The expected texts then use a decimal comma and put the dollar sign after the amount.
  Culture::SetCurrent("de-DE");
  UpgradeButton& drone = Shown(UpgradeType::Drone2, 1);
  EXPECT_EQ(TextOf(drone.title), "Drohne 2");
  EXPECT_EQ(TextOf(drone.description), "Sägentempo\n3,0");
  EXPECT_EQ(TextOf(drone.levelText), "Stufe 2");
  EXPECT_EQ(TextOf(drone.costText), Money(992) + " $");
  UpgradeButton& offline = Shown(UpgradeType::OfflineIncome, 2);
  EXPECT_EQ(TextOf(offline.description), "Einnahmen in Abwesenheit\n30 % der Drohnen-Einnahmen");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace tuft
