/*
 * Checks upgrade buttons priced in money, in global levels or by the store. A test makes upgrade
 * data, creates a button from it, and picks a level with SetCurrentLevel, which also writes the
 * captions. UpdateGold or LevelUp then decides whether the button is enabled. An enabled click
 * reports the upgrade type and a disabled one reports an inactive click. The new-field button puts
 * a confirmation window in between, and the no-ads button follows the shop's events instead of
 * levels and balance.
 */
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "boosters/OkWindow.h"
#include "boosters/RewardWindowFactory.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiEventSystem.h"
#include "services/HostPlatform.h"
#include "services/ShopManager.h"
#include "ui/PurchaseButton.h"
#include "ui/RestartUpgradeButton.h"

namespace tuft {
namespace {

using upgradetest::UpgradeTest;
using upgradetest::Visual;

// ---- Money-priced buttons.

struct GoldCase {
  const char* name;
  // Counted from 0; it also picks the price, so level 1 costs the second entry.
  int level;
  double gold;
  bool enabled;
};

TEST_F(UpgradeTest, AMoneyPricedButtonIsEnabledFromExactlyItsPriceAndNeverAtTheLastLevel) {
  const GoldCase cases[] = {
      {"one short of the price", 0, 99.99, false},
      {"exactly the price", 0, 100, true},
      {"above the price", 1, 1e9, true},
      {"the last level, any balance", 2, 1e12, false},
  };
  // Three prices give levels 0 to 2. At level 0 the price is 100, so 99.99 falls short and 100 is
  // enough. Level 2 is the last, and no balance enables it.
  auto data = Upgrade(UpgradeType::GrassCost, {1, 2, 3}, {100, 200, 300});
  for (const GoldCase& c : cases) {
    UpgradeButton& button = Create(data);
    button.SetCurrentLevel(c.level);
    button.UpdateGold(c.gold);
    EXPECT_EQ(button.Interactable(), c.enabled) << c.name;
    const Color tint = c.enabled ? button.activeColor : button.deactiveColor;
    // The button is made of several clickable parts, and all of them must carry the same tint.
    for (const Ref<Button>& part : button.buttons) {
      EXPECT_EQ(part->GetComponent<Image>()->Tint(), tint) << c.name;
    }
  }
}

TEST_F(UpgradeTest, TheLastLevelShowsTheMaximumAndKeepsThePriceCaption) {
  UpgradeButton& button = Create(Upgrade(UpgradeType::GrassCost, {1, 2, 3}, {1500, 2500, 0}));
  button.SetCurrentLevel(1);
  EXPECT_TRUE(Shown(button.leveling));
  EXPECT_FALSE(Shown(button.maxLevel));
  EXPECT_EQ(TextOf(button.costText), "$2.5K");
  button.SetCurrentLevel(2);
  EXPECT_FALSE(Shown(button.leveling));
  EXPECT_TRUE(Shown(button.maxLevel));
  // The last entry's price of 0 is not written: the caption still shows the 2500 set at level 1.
  EXPECT_EQ(TextOf(button.costText), "$2.5K");
}

TEST_F(UpgradeTest, AHiddenButtonOrOneNotPricedInMoneyIgnoresTheBalance) {
  UpgradeButton& hidden = Create(Upgrade(UpgradeType::GrassCost, {1, 2}, {1, 2}));
  hidden.SetCurrentLevel(0);
  hidden.gameObject().SetActive(false);
  // The balance of 100 is far above the price of 1, so only being hidden keeps the button
  // disabled.
  hidden.UpdateGold(100);
  EXPECT_FALSE(hidden.Interactable());

  for (UpgradeCostType costType : {UpgradeCostType::Level, UpgradeCostType::Other}) {
    UpgradeButton& button = Create(Upgrade(UpgradeType::SpeedGrow, {1, 2}, {1, 2}, costType));
    button.SetCurrentLevel(0);
    button.UpdateGold(100);
    EXPECT_FALSE(button.Interactable());
    // LevelUp is tried only for the type priced neither in money nor in levels; a level-priced
    // button would rightly be enabled by it.
    if (costType == UpgradeCostType::Other) {
      button.LevelUp(100);
      EXPECT_FALSE(button.Interactable());
    }
  }
}

// ---- Level-priced buttons.

TEST_F(UpgradeTest, ALevelPricedButtonWithPriceTenIsEnabledFromGlobalLevelNine) {
  UpgradeButton& button =
      Create(Upgrade(UpgradeType::SpeedGrow2, {1, 2, 3}, {10, 20, 30}, UpgradeCostType::Level));
  button.SetCurrentLevel(0);
  EXPECT_EQ(TextOf(button.costText), "$10");
  // The price is compared with the global level plus one: level 8 gives 9 and falls short of 10,
  // level 9 gives 10 and is enough.
  for (const auto& [level, enabled] :
       std::vector<std::pair<int, bool>>{{7, false}, {8, false}, {9, true}, {40, true}}) {
    button.LevelUp(level);
    EXPECT_EQ(button.Interactable(), enabled) << "global level " << level;
  }
  button.SetCurrentLevel(2);
  // Level 100 is far above the last price of 30, so only the last level can be what disables the
  // button.
  button.LevelUp(100);
  EXPECT_FALSE(button.Interactable()) << "disabled at the last level";
}

TEST_F(UpgradeTest, TheNewFieldButtonStaysEnabledAtItsLastLevel) {
  auto& button = Create<RestartUpgradeButton>(
      Upgrade(UpgradeType::Restart, {0, 1, 2}, {5, 10, 10}, UpgradeCostType::Level));
  EXPECT_FALSE(button.canBeMax);
  button.SetCurrentLevel(2);
  // Global level 9 just meets the price of 10. With canBeMax false the last level does not disable
  // the button, though it still shows the maximum.
  button.LevelUp(9);
  EXPECT_TRUE(button.Interactable());
  EXPECT_TRUE(Shown(button.maxLevel));
}

// ---- Captions.

TEST_F(UpgradeTest, CaptionsComeTranslatedAndFormattedFromTheLevelsVisualData) {
  Localization::Instance().LoadJson(
      "en",
      R"({"drone_name": "Drone", "drone_desc": "Speed {0:0.0}{nl}per second", "lvl": "Lv. {0}"})",
      "test");
  auto data = Upgrade(UpgradeType::Drone1, {0, 3.25, 1234567, 4}, {200, 1500, 3e6, 4e9});
  // Texts are looked up as translation keys first. One that is not in the table, such as \"Big
  // drone\" below, is shown as it stands.
  LevelVisualData first = Visual("drone_name", "drone_desc");
  first.levelFormat = "lvl";
  LevelVisualData later = Visual("Big drone", "Speed {0}", 2);
  later.useAbbreviateNumber = true;
  later.priceFormat = "{0} coins";
  // Level 1 takes the first entry and level 2 the one made with 2, so both the change of entry and
  // its different formats are covered.
  data->visual->LevelsSettings = {first, later};
  UpgradeButton& button = Create(data);

  button.SetCurrentLevel(1);
  EXPECT_EQ(TextOf(button.title), "Drone");
  // The value 3.25 is rounded to one decimal as 3.3, and {nl} becomes a line break.
  EXPECT_EQ(TextOf(button.description), "Speed 3.3\nper second");
  EXPECT_EQ(TextOf(button.levelText), "Lv. 2");
  EXPECT_EQ(TextOf(button.costText), "$1.5K");

  button.SetCurrentLevel(2);
  EXPECT_EQ(TextOf(button.title), "Big drone");
  EXPECT_EQ(TextOf(button.description), "Speed 1.23M");
  // The level caption counts from 1, so level 2 reads as 3. This entry sets no level format and
  // gets the default one.
  EXPECT_EQ(TextOf(button.levelText), "Level 3");
  EXPECT_EQ(TextOf(button.costText), "3M coins");
}

TEST_F(UpgradeTest, ATitleWithTheMissingGlyphIsShownWithItsStandInAndLoggedOnce) {
  auto data = Upgrade(UpgradeType::SpeedGrow, {1, 2}, {1, 2});
  data->visual->LevelsSettings = {Visual("\xE5\xB7\xA5\xE9\xA3\x93\xE9\xA3\x93", "")};
  UpgradeButton& button = Create(data);
  button.SetCurrentLevel(0);
  // The glyph occurs twice in the title and both are replaced, yet there is one log entry, and it
  // quotes the title as it was given.
  EXPECT_EQ(TextOf(button.title), "\xE5\xB7\xA5\xE5\x85\xB7\xE5\x85\xB7");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\xE5\xB7\xA5\xE9\xA3\x93\xE9\xA3\x93"));
}

TEST_F(UpgradeTest, MissingVisualDataLogsAndLeavesTheButtonAsItWas) {
  auto data = Upgrade(UpgradeType::Drone4, {0, 1}, {5, 6});
  UpgradeButton& button = Create(data);
  button.SetCurrentLevel(0);
  int changes = 0;
  // Added after level 0 is set, so it counts only the change that fails.
  button.LevelChanged.Add([&](UpgradeButton&) { ++changes; });
  // Cleared after the first level was shown, so the captions have something to keep: the level
  // text still reads 1 afterwards.
  data->visual->LevelsSettings.clear();
  button.SetCurrentLevel(1);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "[UpgradeButton - CurrentLevel] Not found current Visual Data (Drone4). Level = 1"));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(TextOf(button.levelText), "Level 1");
}

TEST_F(UpgradeTest, ANonInteractiveLevelIsGreyedWhateverTheBalance) {
  auto data = Upgrade(UpgradeType::OfflineIncome, {1, 2, 3}, {1, 1, 1});
  // Only this switch can disable the button: the balance of a million is well above the price of
  // 1, and level 0 is not the last.
  data->visual->LevelsSettings.front().interactive = false;
  UpgradeButton& button = Create(data);
  button.SetCurrentLevel(0);
  button.UpdateGold(1e6);
  EXPECT_FALSE(button.Interactable());
  EXPECT_EQ(Part(button, 0).GetComponent<Image>()->Tint(), button.deactiveColor);
}

// ---- Clicks.

TEST_F(UpgradeTest, ADoubleClickBuysOnceAndThenReportsAnInactiveClick) {
  UpgradeButton& button = Create(Upgrade(UpgradeType::GrassCost, {1, 2, 3}, {10, 20, 30}));
  std::vector<UpgradeType> bought;
  int inactive = 0;
  button.OnUpdateClick.Add([&](UpgradeType type) { bought.push_back(type); });
  button.OnInactiveClick.Add([&] { ++inactive; });
  button.SetCurrentLevel(0);
  button.UpdateGold(10);
  ASSERT_TRUE(UiAutomation::Click(Part(button, 1)));
  // The first click went to another part of the same button and disabled the whole button, so this
  // one is reported as inactive. Only the purchase gives a haptic pulse.
  ASSERT_TRUE(UiAutomation::Click(Part(button, 0)));
  EXPECT_EQ(bought, std::vector<UpgradeType>{UpgradeType::GrassCost});
  EXPECT_EQ(inactive, 1);
  EXPECT_EQ(haptics.pulses, 1);
  button.UpdateGold(10);
  EXPECT_TRUE(button.Interactable()) << "the next balance update enables it again";
}

TEST_F(UpgradeTest, ABuyButtonHeldDownLooksPressedEnabledOrGreyedOut) {
  Screen::SetSize(540, 960);
  // Turns the pushed pointer events into presses while a frame runs, which is why each push below
  // is followed by a frame.
  GameObject::Create("EventSystem")->AddComponent<UiEventSystem>();
  auto data = Upgrade(UpgradeType::GrassCost, {1, 2, 3}, {100, 200, 300});
  UpgradeButton& button = Create(data);
  button.SetCurrentLevel(0);
  RectTransform::Of(button.gameObject()).SetAnchoredPosition({0, 0});
  Image& buy = *Part(button, 1).GetComponent<Image>();
  // The price is 100, so the first balance enables the button and the second greys it out. Both
  // must darken under the finger.
  for (const double gold : {1000.0, 0.0}) {
    button.UpdateGold(gold);
    engine.Frame(1.0f / 60);
    // DrawColor includes the pressed look, while Tint carries only the enabled or greyed one.
    // Comparing both shows that the two do not mix.
    const Color released = buy.DrawColor();
    const std::optional<Vector2> point = UiAutomation::ClickPoint(buy.gameObject());
    ASSERT_TRUE(point);
    Input::Push({PointerEvent::Kind::Down, *point});
    engine.Frame(1.0f / 60);
    const Color held = buy.DrawColor();
    EXPECT_LT(held.r, released.r) << "balance " << gold;
    EXPECT_LT(held.g, released.g) << "balance " << gold;
    // Released away from the button: no purchase, and the look goes back.
    Input::Push({PointerEvent::Kind::Move, {2, 2}});
    Input::Push({PointerEvent::Kind::Up, {2, 2}});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(buy.DrawColor(), released) << "balance " << gold;
    EXPECT_EQ(buy.Tint(), gold > 0 ? button.activeColor : button.deactiveColor)
        << "the pressed look leaves the enabled look alone";
  }
}

// ---- The new-field button.

class RestartButtonTest : public UpgradeTest {
 protected:
  RestartButtonTest() {
    window = BuildOkWindow(canvas->transform(), "RestartWindow");
    // The global-level prices are 3, 6 and 6, so at level 0 the button is enabled from global
    // level 2.
    button = &Create<RestartUpgradeButton>(
        Upgrade(UpgradeType::Restart, {0, 1, 2}, {3, 6, 6}, UpgradeCostType::Level));
    button->sprites.resize(3);
    button->SetConfirmWindow(window);
    button->OnUpdateClick.Add([this](UpgradeType type) { bought.push_back(type); });
  }
  std::string WindowText(const Ref<Text>& label) const { return TextOf(label); }

  OkWindow* window = nullptr;
  RestartUpgradeButton* button = nullptr;
  std::vector<UpgradeType> bought;
};

TEST_F(RestartButtonTest, AnEnabledClickAsksFirstAndTheOkBuysTheNewField) {
  button->SetCurrentLevel(0);
  button->LevelUp(5);
  // The click only opens the window; the purchase is reported when its OK is clicked.
  button->OnClick();
  EXPECT_TRUE(window->IsShow());
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(WindowText(window->labelText), "You opened a new field!");
  EXPECT_EQ(WindowText(window->descriptionText),
            "buing new field will reset your current progress\n\nbut it's definitely worth it!\n\n"
            "new grass, mush bigger profits & new drones");
  EXPECT_EQ(WindowText(window->okButtonText), "let's go!");
  window->OnOkClick();
  EXPECT_EQ(bought, std::vector<UpgradeType>{UpgradeType::Restart});
}

TEST_F(RestartButtonTest, CancellingTheConfirmationBuysNothingAndItCanBeAskedAgain) {
  button->SetCurrentLevel(0);
  button->LevelUp(5);
  // Goes through each way to cancel, and asks anew every time because cancelling closes the
  // window.
  for (const Ref<Button>& cancel : window->cancelButtons) {
    button->OnClick();
    ASSERT_TRUE(window->IsShow());
    ASSERT_TRUE(UiAutomation::Click(*cancel)) << cancel->gameObject().Name();
    EXPECT_FALSE(window->IsShow());
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(button->Interactable()) << "the button is still ready for a second thought";
  }
  EXPECT_EQ(window->cancelButtons.size(), 2u) << "the cancel caption and the shade";
  button->OnClick();
  window->OnOkClick();
  EXPECT_EQ(bought, std::vector<UpgradeType>{UpgradeType::Restart});
}

TEST_F(RestartButtonTest, AfterTheLastFieldTheComingSoonWindowsOkBuysNothing) {
  // Only the OK caption is translated here, so the label and the description must fall back to
  // their built-in texts.
  Localization::Instance().LoadJson("en", R"({"coming_soon_window_ok": "Fine"})", "test");
  button->SetCurrentLevel(2);
  // Global level 20 is well above the price of 6, and the last level does not disable this button,
  // so the click opens the window.
  button->LevelUp(20);
  button->OnClick();
  ASSERT_TRUE(window->IsShow());
  EXPECT_EQ(WindowText(window->labelText), "coming soon!");
  EXPECT_EQ(WindowText(window->descriptionText),
            "we are constantly working on a new content for you!\n\n"
            "stay tuned and don\xE2\x80\x99t miss the update!\n\n:)");
  EXPECT_EQ(WindowText(window->okButtonText), "Fine");
  window->OnOkClick();
  // The quiet path skips the window, and it too must buy nothing once there is no further field.
  button->QuietClick();
  EXPECT_TRUE(bought.empty());
}

TEST_F(RestartButtonTest, ADisabledClickIsInactiveAndQuietClickBuysOnlyWhenEnabled) {
  int inactive = 0;
  button->OnInactiveClick.Add([&] { ++inactive; });
  button->SetCurrentLevel(0);
  // Global level 0 counts as 1, below the price of 3, so both kinds of click are reported as
  // inactive.
  button->LevelUp(0);
  button->OnClick();
  button->QuietClick();
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(inactive, 2);
  // Global level 2 counts as 3 and just meets the price.
  button->LevelUp(2);
  button->QuietClick();
  EXPECT_EQ(bought, std::vector<UpgradeType>{UpgradeType::Restart});
  button->RestartPermanent();
  EXPECT_EQ(bought.size(), 2u) << "RestartPermanent buys without the global level";
}

TEST_F(RestartButtonTest, TheDescriptionCountsItsValueFromOne) {
  button->UpgradeData()->visual->LevelsSettings.front().descriptionFormat = "Field {0}";
  button->SetCurrentLevel(1);
  // At level 1 the upgrade value is 1, and this button puts the value plus one into the text.
  EXPECT_EQ(TextOf(button->description), "Field 2");
}

// ---- The no-ads button.

class FakeStore final : public StoreController {
 public:
  std::vector<Product> Products() const override { return {product}; }
  const Product* FindProduct(const std::string& id) const override {
    // The pointer leads into this object, so it is valid only as long as the fake store lives.
    return id == product.id ? &product : nullptr;
  }
  // Only notes the request. No purchase completes until a test hands the product to
  // ProcessPurchase itself.
  void InitiatePurchase(const std::string& id) override { purchases.push_back(id); }
  void ConfirmPendingPurchase(const Product&) override {}
  Product product{"noads", ProductType::NonConsumable, "No ads", "2,99 \xE2\x82\xAC", true};
  std::vector<std::string> purchases;
};

class PurchaseButtonTest : public UpgradeTest {
 protected:
  PurchaseButtonTest() {
    HostPlatform::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    shop = GameObject::Create("Shop")->AddComponent<ShopManager>();
    // Both platforms get the same id, so the product is found whichever one is selected.
    shop->noAds.shopItemIDAndroid = "noads";
    shop->noAds.shopItemIDIos = "noads";
  }
  ~PurchaseButtonTest() override {
    // These events are static, so listeners left by this test's objects would still be called in
    // the next test.
    ShopManager::Initialized.Clear();
    ShopManager::NoAdsPurchased.Clear();
  }
  PurchaseButton& CreateNoAds() {
    return Create<PurchaseButton>(
        Upgrade(UpgradeType::NoAds, {0, 1}, {0, 0}, UpgradeCostType::Other));
  }

  ShopManager* shop = nullptr;
  FakeStore service;
};

TEST_F(PurchaseButtonTest, TheButtonWaitsForTheStoreShowsItsPriceAndHidesOnceBought) {
  PurchaseButton& button = CreateNoAds();
  EXPECT_FALSE(button.gameObject().ActiveSelf());
  EXPECT_EQ(TextOf(button.title), "NoAds title");
  shop->OnInitialized(service);
  EXPECT_TRUE(button.gameObject().ActiveSelf());
  EXPECT_TRUE(button.Interactable());
  EXPECT_EQ(TextOf(button.costText), "2,99 \xE2\x82\xAC");
  button.SetCurrentLevel(1);
  // Level 1 is the last of two; an ordinary upgrade button would switch to its maximum display
  // here.
  EXPECT_TRUE(Shown(button.leveling)) << "levels do not touch the no-ads button";
  shop->ProcessPurchase(service.product);
  EXPECT_FALSE(button.gameObject().ActiveSelf());
  EXPECT_EQ(haptics.pulses, 0);
}

TEST_F(PurchaseButtonTest, AClickStartsThePurchaseWithoutAnUpgradeEvent) {
  PurchaseButton& button = CreateNoAds();
  int upgrades = 0;
  button.OnUpdateClick.Add([&](UpgradeType) { ++upgrades; });
  shop->OnInitialized(service);
  button.OnClick();
  EXPECT_EQ(upgrades, 0);
  EXPECT_EQ(haptics.pulses, 0);
  // The click goes to the store with the product id and is not reported as an upgrade.
  EXPECT_EQ(service.purchases, std::vector<std::string>{"noads"});
}

TEST_F(PurchaseButtonTest, AButtonMadeAfterTheStoreIsReadyShowsAtOnce) {
  shop->OnInitialized(service);
  // The shop was ready before this button existed, so the button cannot wait for the event and
  // must look at the shop's state when it is created.
  PurchaseButton& button = CreateNoAds();
  EXPECT_TRUE(button.gameObject().ActiveSelf());
  EXPECT_EQ(TextOf(button.costText), "2,99 \xE2\x82\xAC");
}

TEST_F(PurchaseButtonTest, AfterAnEarlierPurchaseTheButtonNeverShows) {
  // Stored before the button is created, because the button reads it then.
  PlayerPrefs::SetInt("IsNoAdsPurchased", 1);
  PurchaseButton& button = CreateNoAds();
  shop->OnInitialized(service);
  EXPECT_FALSE(button.gameObject().ActiveSelf());
  // The button never linked itself to the shop, so the store becoming ready cannot bring it back.
  EXPECT_FALSE(button.shopManager);
}

}  // namespace
}  // namespace tuft
