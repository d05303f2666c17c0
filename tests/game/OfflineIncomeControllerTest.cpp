/*
 * Computes offers for time spent away and follows them through the reward window to the booked
 * amount. CalculateOfflineIncome stores an offer from a rate, an optional share and the time of
 * the last session; ShowWindow presents it, and the player's choice books it once or multiplied.
 * The fixture allows absences from 60 seconds and pays for at most 7200. Booked amounts arrive
 * through OfflineIncomeAccrued and are compared in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "boosters/RewardWindowFactory.h"
#include "boosters/RewardWindowFixture.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/ui/Text.h"
#include "game/OfflineIncomeController.h"
#include "support/ShippedTemplates.h"

namespace tuft {
namespace {

class OfflineIncomeTest : public rewardtest::RewardWindowTest {
 protected:
  // The window and both durations are set while the object is inactive, and only then is it
  // activated.
  OfflineIncomeTest() {
    testing::LoadShippedTemplates();
    window = BuildRewardWindow(canvas->transform(), "OfflineWindow");
    GameObject* object = GameObject::Create("OfflineIncome");
    object->SetActive(false);
    offline = object->AddComponent<OfflineIncomeController>();
    offline->offlineWindow = window;
    offline->minTimeForOfflineIncome = 60;
    offline->maxTimeForOfflineIncome = 7200;
    object->SetActive(true);
    offline->OfflineIncomeAccrued.Add([this](double amount) { booked.push_back(amount); });
  }

  // Turns an absence into the moment the last session ended, which is what the calculation takes.
  static DateTime SecondsAgo(double seconds) {
    return Clock::Now() - TimeSpan::FromSeconds(seconds);
  }
  std::string SimpleCaption() const { return window->simpleButtonText->GetText(); }
  std::string RewardCaption() const { return window->rewardButtonText->GetText(); }

  SimpleAndRewardWindow* window = nullptr;
  OfflineIncomeController* offline = nullptr;
  std::vector<double> booked;
};

TEST_F(OfflineIncomeTest, OfferIsRateTimesCappedSecondsTimesShare) {
  struct Case {
    double rate, share, secondsAway, expected;
  };
  // The first case is 10 x 1 x 3600 = 36000. Five hours are 18000 seconds, cut to 7200, so 72000.
  // A share of 0.25 turns 36000 into 9000.
  const Case cases[] = {
      {10, 1, 3600, 36000},      // one hour
      {10, 1, 5 * 3600, 72000},  // capped at two hours
      {10, 0.25, 3600, 9000},    // the upgrade's share
      {10, 1, 60, 600},          // exactly the minimum pays
  };
  for (const Case& c : cases) {
    offline->CalculateOfflineIncome(c.rate, c.share, SecondsAgo(c.secondsAway));
    EXPECT_DOUBLE_EQ(offline->CurrentOfflineIncome(), c.expected) << c.secondsAway << " s";
    EXPECT_TRUE(offline->IsOfflineIncomeCalculated());
  }
}

TEST_F(OfflineIncomeTest, TooShortOrFutureAbsencesLeaveAnEarlierOfferAsItWas) {
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  // 30 seconds are below the minimum of 60. The call returns no new offer and does not clear the
  // 36000 from before.
  offline->CalculateOfflineIncome(10, SecondsAgo(30));
  EXPECT_DOUBLE_EQ(offline->CurrentOfflineIncome(), 36000);
  // A last session one hour ahead gives a negative absence, as after the device clock was set
  // back. It counts as too short.
  offline->CalculateOfflineIncome(10, Clock::Now() + TimeSpan::FromSeconds(3600));
  EXPECT_DOUBLE_EQ(offline->CurrentOfflineIncome(), 36000) << "a session in the future";
  EXPECT_TRUE(offline->IsOfflineIncomeCalculated());
}

TEST_F(OfflineIncomeTest, NothingIsOfferedWithoutAnAbsenceOrARate) {
  offline->CalculateOfflineIncome(10, SecondsAgo(30));
  offline->ShowWindow();
  EXPECT_FALSE(window->IsShow());
  offline->CalculateOfflineIncome(0, SecondsAgo(3600));
  offline->ShowWindow();
  EXPECT_FALSE(window->IsShow()) << "a rate of 0 opens no window";
  offline->minTimeForOfflineIncome = 0;
  // The maximum caps the paid seconds, so at 0 even an hour away pays nothing.
  offline->maxTimeForOfflineIncome = 0;
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  offline->ShowWindow();
  EXPECT_FALSE(window->IsShow()) << "default durations of 0 pay nothing";
}

TEST_F(OfflineIncomeTest, PlainAndAdvertisedChoicesBookTheOffer) {
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  offline->ShowWindow();
  ASSERT_TRUE(window->IsShow());
  // No translation is loaded here, so the captions show the raw term "collect".
  EXPECT_EQ(SimpleCaption(), "collect 36K");
  EXPECT_EQ(RewardCaption(), "collect x2 72K");
  window->OnSimpleClick();
  // The first choice used up its offer, so a second one is computed. It is booked as 36000 x 2 =
  // 72000, and afterwards no offer is left.
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  offline->ShowWindow();
  window->RewardClicked.Invoke(0.5f);
  EXPECT_EQ(booked, (std::vector<double>{36000, 72000}));
  EXPECT_FALSE(offline->IsOfflineIncomeCalculated());
}

TEST_F(OfflineIncomeTest, TheCollectWordIsTranslated) {
  ASSERT_TRUE(Localization::Instance().LoadJson("en", R"({"collect": "Collect"})", "test"));
  offline->rewardedOfflineIncomeMultiplier = 3;
  // 600 seconds at rate 1 give 600. The multiplier of 3 appears in the caption and in the amount:
  // 1800, written as 1.8K.
  offline->CalculateOfflineIncome(1, SecondsAgo(600));
  offline->ShowWindow();
  EXPECT_EQ(SimpleCaption(), "Collect 600");
  EXPECT_EQ(RewardCaption(), "Collect x3 1.8K");
}

TEST_F(OfflineIncomeTest, ASecondResumeWhileOpenKeepsCaptionsButPaysTheNewOffer) {
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  offline->ShowWindow();
  // Half an hour at rate 10 replaces the stored offer of 36000 with 18000. Captions are not
  // rewritten while the window is open, but the payment reads the stored offer at the time of the
  // click.
  offline->CalculateOfflineIncome(10, SecondsAgo(1800));
  offline->ShowWindow();
  EXPECT_EQ(SimpleCaption(), "collect 36K") << "the open window keeps its captions";
  EXPECT_EQ(host.Messages().size(), 2u) << "the host still hears of each opening";
  window->OnSimpleClick();
  EXPECT_EQ(booked, std::vector<double>{18000}) << "the newer computation replaced the offer";
}

TEST_F(OfflineIncomeTest, TheAdvertisedChoiceThroughTheHostPaysTheMultipliedOffer) {
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  offline->ShowWindow();
  // Takes the full route: the click asks the host, the host answers for this window's button, and
  // the result is checked after twelve frames.
  window->OnRewardClick();
  HostAnswers("OfflineWindowBtn");
  Frames(12);
  EXPECT_EQ(booked, std::vector<double>{72000});
  EXPECT_FALSE(window->IsShow());
}

}  // namespace
}  // namespace tuft

namespace tuft {
namespace {

TEST_F(OfflineIncomeTest, TheWindowSaysHowLongThePlayerWasAwayAndWhatCounted) {
  ASSERT_TRUE(Localization::Instance().LoadJson("en", R"({
    "offline_window_title": "Welcome back!",
    "offline_window_away": "Away for {0}.",
    "offline_window_away_capped": "Away for {0};{nl}the first {1} counted."})", "test"));
  struct Case {
    double secondsAway;
    const char* text;
  };
  // 3690 seconds are 1 h 1 min 30 s, and the seconds are dropped. Whole hours leave out the
  // minutes. The second sentence appears only when the absence is longer than the maximum.
  const Case cases[] = {
      {3600 + 90, "Away for 1 h 1 min."},
      {7200, "Away for 2 h."},  // exactly the maximum: nothing was cut
      {5 * 3600 + 3 * 60, "Away for 5 h 3 min;\nthe first 2 h counted."},
  };
  for (const Case& c : cases) {
    offline->CalculateOfflineIncome(10, SecondsAgo(c.secondsAway));
    offline->ShowWindow();
    ASSERT_TRUE(window->IsShow());
    EXPECT_EQ(window->labelText->GetText(), "Welcome back!");
    EXPECT_EQ(window->descriptionText->GetText(), c.text) << c.secondsAway << " s";
    // Closes the window before the next case, because an open window would keep its old texts.
    window->OnSimpleClick();
  }
}

TEST_F(OfflineIncomeTest, WithoutTranslationsTheWindowKeepsItsOwnTexts) {
  // The texts are read before opening; with no terms loaded, ShowWindow must leave them unchanged.
  const std::string title = window->labelText->GetText();
  const std::string body = window->descriptionText->GetText();
  offline->CalculateOfflineIncome(10, SecondsAgo(3600));
  offline->ShowWindow();
  EXPECT_EQ(window->labelText->GetText(), title);
  EXPECT_EQ(window->descriptionText->GetText(), body);
}

}  // namespace
}  // namespace tuft
