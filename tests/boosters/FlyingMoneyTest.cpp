/*
 * Follows a flying money pickup through its states: hidden during a random pause, shown while it
 * flies, and in the window view after a tap, then hidden again once it has been paid. The
 * component asks a money account for the drone income, fixes the value when the window opens and
 * pays through the same account. A test double stands in for that account, records the payments
 * and lets a test change the income at any moment. Real window templates and a store in memory
 * complete the scene, and time passes in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boosters/FlyingMoney.h"
#include "boosters/MoneyAccount.h"
#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/ShippedTemplates.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;

// The economy as the pickup sees it: a drone income rate, and every payment it is asked for.
class AccountDouble : public Component, public MoneyAccount {
  TUFT_COMPONENT_WITHOUT_FIELDS(AccountDouble)
 public:
  AccountDouble() { UseFrameHooks(0); }
  double perSecond = 0;
  std::vector<std::pair<MoneyTransactionType, double>> paid;
  double MoneyPerSecondDrone() const override { return perSecond; }
  void MoneyTransaction(MoneyTransactionType type, double amount) override {
    paid.emplace_back(type, amount);
  }
  // Cuts the amount to a whole number; the tests build their expected captions with the same
  // conversion.
  std::string AmountText(double amount) const override {
    return std::to_string(static_cast<long long>(amount));
  }
};

class FlyingMoneyTest : public ::testing::Test {
 protected:
  FlyingMoneyTest() {
    // PlayerPrefs is given a plain pointer while the fixture keeps ownership, so the destructor
    // takes it back before the store is destroyed.
    PlayerPrefs::SetStore(store.get());
    testing::LoadShippedTemplates();
    canvas = UiFactory::CreateCanvas("Canvas");
    account = GameObject::Create("GameController")->AddComponent<AccountDouble>();
  }
  ~FlyingMoneyTest() override {
    Localization::Instance().Clear();
    PlayerPrefs::SetStore(nullptr);
  }

  FlyingMoney& MakeMoney() {
    GameObject* root = UiFactory::CreateObject("FlyingMoney", canvas->transform());
    // The object stays inactive until its animator, window, account and times are set, so the
    // component wakes with its fields filled in.
    root->SetActive(false);
    auto controller = std::make_shared<AnimatorController>("Flight");
    controller->AddParameter(FlyingMoney::kShowTrigger, AnimatorParameterType::Trigger);
    controller->AddParameter(FlyingMoney::kHideTrigger, AnimatorParameterType::Trigger);
    // One state and no transitions: nothing in this controller uses a trigger up, so a test can
    // still find it set after later frames.
    controller->AddState({"Base", ""});
    money = root->AddComponent<FlyingMoney>();
    money->animator = root->AddComponent<Animator>(controller);
    money->window = BuildRewardWindow(canvas->transform(), "FlyingMoneyWindow");
    money->gameController = account;
    money->defaultMoney = 0;
    money->minTimeDelay = 5;
    money->maxTimeDelay = 6;
    money->showTime = 4;
    money->simpleButtonTextFormat = "{term}{nl}{0}";
    money->rewardButtonTextFormat = "{term} x2 {0}";
    root->SetActive(true);
    return *money;
  }

  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame; without it a product a hair under a whole number, as
    // 4.1 * 60 may be, would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(kFrame);
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  Canvas* canvas = nullptr;
  AccountDouble* account = nullptr;
  FlyingMoney* money = nullptr;
};

using State = FlyingMoney::StateType;

TEST_F(FlyingMoneyTest, ItFliesAfterThePauseOnlyWhileItIsWorthSomethingAndPassesByUntouched) {
  FlyingMoney& m = MakeMoney();
  EXPECT_EQ(m.State(), State::Hide);
  // 7 s is beyond the longest pause of 6 s, so the pickup's worth is all that keeps it hidden.
  Seconds(7);
  EXPECT_EQ(m.State(), State::Hide) << "no drones and no least value: worth nothing";

  account->perSecond = 1;
  // The pause has already run out, so a few frames are enough once there is an income.
  Seconds(0.1);
  ASSERT_EQ(m.State(), State::Show);
  EXPECT_TRUE(m.animator->IsTriggerSet(FlyingMoney::kShowTrigger));
  // With the frames already flown this passes the show time of 4 s, and a new pause of 5 to 6 s is
  // drawn.
  Seconds(4.1);
  EXPECT_EQ(m.State(), State::Hide);
  EXPECT_GE(m.NextDelay(), 5);
  EXPECT_LE(m.NextDelay(), 6);
  EXPECT_TRUE(account->paid.empty());
}

TEST_F(FlyingMoneyTest, ATapOffersTheValueFixedAtOpeningPlainlyOrDoubledAndPaysIt) {
  struct Case {
    double perSecond;
    float defaultMoney;
    bool rewarded;
    double paid;
  };
  // Four blades a second at 10 each over the default 30 seconds: 1,200, or 2,400 advertised.
  for (const Case c : {Case{40, 0, false, 1200}, Case{40, 0, true, 2400}, Case{0, 50, false, 50}}) {
    SCOPED_TRACE(c.paid);
    account->paid.clear();
    account->perSecond = c.perSecond;
    FlyingMoney& m = MakeMoney();
    // Set after the component has woken but before OnTouch, which is where the value gets fixed.
    m.defaultMoney = c.defaultMoney;
    m.OnTouch();
    EXPECT_EQ(m.State(), State::ViewWindow);
    EXPECT_TRUE(m.animator->IsTriggerSet(FlyingMoney::kHideTrigger));
    ASSERT_TRUE(m.window->IsShow());
    // The value is the larger of 30 s of income and the least value: 40 * 30 = 1200 beats 0, while
    // 0 * 30 = 0 gives way to 50.
    const double plain = c.perSecond * 30 > c.defaultMoney ? c.perSecond * 30 : c.defaultMoney;
    // No translation is loaded here, so the term shows as its own key, "collect".
    EXPECT_EQ(m.window->simpleButtonText->GetText(),
              "collect\n" + std::to_string(static_cast<long long>(plain)));
    EXPECT_EQ(m.window->rewardButtonText->GetText(),
              "collect x2 " + std::to_string(static_cast<long long>(plain * 2)));

    // A value worked out again at payment would be 3600 instead of 1200, so this shows whether the
    // fixed one is used.
    account->perSecond *= 3;  // the drones earn more while the window is open
    if (c.rewarded) {
      // The window is closed before the reward is reported, and the doubled amount must still be
      // paid.
      m.window->Close();
      m.window->RewardClicked.Invoke(1.0f);
    } else {
      m.window->OnSimpleClick();
    }
    ASSERT_EQ(account->paid.size(), 1u);
    EXPECT_EQ(account->paid[0].first, MoneyTransactionType::FlyingBusterIncome);
    EXPECT_EQ(account->paid[0].second, c.paid) << "the value shown is the value paid";
    EXPECT_EQ(m.State(), State::Hide);
    // Removes the pickup at once, so the next case starts with a new one and this one can't react
    // to the changed account.
    DestroyImmediate(&m.gameObject());
  }
}

TEST_F(FlyingMoneyTest, TheCaptionsUseTheTranslatedTerm) {
  ASSERT_TRUE(Localization::Instance().LoadJson("en", R"({"collect": "Take"})", "test"));
  Localization::Instance().SetLanguage("en");
  account->perSecond = 1;
  FlyingMoney& m = MakeMoney();
  m.OnTouch();
  // An income of 1 a second over 30 s gives 30, and {nl} in the button's format becomes the line
  // break.
  EXPECT_EQ(m.window->simpleButtonText->GetText(), "Take\n30");
}

}  // namespace
}  // namespace tuft
