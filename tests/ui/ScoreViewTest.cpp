#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Gradient.h"
#include "engine/text/Culture.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/GoldViewController.h"
#include "ui/ScoreView.h"
#include "utilities/ObjectPool.h"

namespace tuft {
namespace {

constexpr float kFrame = 0.05f;  // coarse frames keep the flight arithmetic readable

// A display whose parts fly from (0, -100) to the label at (0, 0) in 0.3 s of real time and are
// counted up in 0.2 s, with a gradient from red at spawn to green at arrival.
class ScoreViewTest : public ::testing::Test {
 protected:
  ScoreViewTest() {
    Culture::SetCurrent("en-US");
    GameObject* label = GameObject::Create("Score");
    scoreLabel = label->AddComponent<Text>();
    parts = GameObject::Create("Parts");
    GameObject* prefab = GameObject::CreateTemplate("ScorePart");
    prefab->AddComponent<Text>();

    view = GameObject::Create("ScoreView")->AddComponent<ScoreView>();
    view->scoreText = scoreLabel;
    view->scorePartParent = &parts->transform();
    view->scorePartPrefab = prefab->GetComponent<Text>();
    view->scorePartsOffset = {0, -100};
    view->scorePartsColorInMove = Gradient({{Color(1, 0, 0), 0}, {Color(0, 1, 0), 1}}, {});
    view->Init(0);
  }
  ~ScoreViewTest() override { Culture::SetCurrent(previous); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  Text* PartLabel(std::size_t index) const { return view->ScoreParts().at(index).scoreText.Get(); }
  const std::string& Shown() const { return scoreLabel->GetText(); }

  const Culture& previous = Culture::Current();
  Engine engine;
  Text* scoreLabel = nullptr;
  GameObject* parts = nullptr;
  ScoreView* view = nullptr;
};

TEST_F(ScoreViewTest, SpendingIsShownAtOnceAndNeverBelowZero) {
  view->Init(2500);
  EXPECT_EQ(Shown(), "2.5K");
  view->ChangeScoreImmediately(-1000);
  EXPECT_EQ(Shown(), "1.5K");
  view->ChangeScoreImmediately(-2000);
  EXPECT_DOUBLE_EQ(view->CurrentScore(), -500.0);
  EXPECT_EQ(Shown(), "0");
  view->scoreFormat = "${0}";
  view->Init(1234567);
  EXPECT_EQ(Shown(), "$1.23M");
}

TEST_F(ScoreViewTest, TwoIncomesInOneFrameGiveOnePartAndHoldTheSecond) {
  view->ChangeScore(7);  // nothing has passed since the display began: held back
  EXPECT_TRUE(view->ScoreParts().empty());
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 7.0);
  Frames(1);
  ASSERT_EQ(view->ScoreParts().size(), 1u)
      << "held income flies once the merge time has passed, without waiting for more";
  EXPECT_EQ(PartLabel(0)->GetText(), "+7");
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 0.0);

  Frames(1);
  view->ChangeScore(1500);
  view->ChangeScore(50);
  ASSERT_EQ(view->ScoreParts().size(), 2u);
  EXPECT_EQ(PartLabel(1)->GetText(), "+1.5K");
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 50.0);
  EXPECT_DOUBLE_EQ(view->AllScore(), 1507.0) << "held income is not counted yet";

  view->ChangeScore(10);
  Frames(1);
  ASSERT_EQ(view->ScoreParts().size(), 3u);
  EXPECT_EQ(PartLabel(2)->GetText(), "+60") << "what was held rides on one part";
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 0.0);
}

TEST_F(ScoreViewTest, IncomesFasterThanDeltaAddTimeAreMerged) {
  view->deltaAddTime = 0.3f;
  Frames(7);  // 0.35 s
  view->ChangeScore(1);
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    view->ChangeScore(1);
  }
  EXPECT_EQ(view->ScoreParts().size() + view->AccumulateParts().size(), 1u);
  Frames(2);  // past 0.3 s since the first part
  EXPECT_DOUBLE_EQ(view->RealScore(), 6.0) << "the five held incomes flew on their own";
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 0.0);
  view->ChangeScore(1);
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 1.0);
}

TEST_F(ScoreViewTest, APartFliesInRealTimeThenItsAmountCountsUp) {
  Frames(1);
  view->ChangeScore(1000);
  Text* label = PartLabel(0);
  EXPECT_EQ(label->transform().Parent(), &parts->transform());
  EXPECT_EQ(label->transform().LocalPosition(), Vector3(0, -100, 0));
  EXPECT_EQ(label->Color(), Color(1, 0, 0));

  Time::SetTimeScale(0);  // flight and count-up run on real time
  Frames(3);              // 0.15 s of 0.3 s
  EXPECT_NEAR(label->transform().LocalPosition().y, -50, 0.01);
  EXPECT_NEAR(label->Color().g, 0.5f, 0.01);
  EXPECT_EQ(Shown(), "0");
  EXPECT_DOUBLE_EQ(view->AllScore(), 1000.0);

  Frames(3);  // 0.3 s; a sixth of the way each frame, summed in floats, falls just short
  ASSERT_EQ(view->ScoreParts().size(), 1u);
  EXPECT_GT(label->transform().LocalPosition().y, -0.01f);
  Frames(1);
  EXPECT_TRUE(view->ScoreParts().empty()) << "landed";
  EXPECT_FALSE(label->gameObject().ActiveSelf()) << "the label went back to the pool";
  EXPECT_EQ(label->transform().Parent(), nullptr);
  ASSERT_EQ(view->AccumulateParts().size(), 1u);
  EXPECT_DOUBLE_EQ(view->AllScore(), 1000.0);

  Frames(2);  // 0.1 s of the 0.2 s count-up
  EXPECT_EQ(Shown(), "500");
  Frames(2);
  EXPECT_EQ(Shown(), "1K");
  EXPECT_TRUE(view->AccumulateParts().empty());
  EXPECT_DOUBLE_EQ(view->CurrentScore(), 1000.0);
  Time::SetTimeScale(1);

  // The pooled label serves the next part.
  view->ChangeScore(20);
  EXPECT_TRUE(view->ScoreParts().empty()) << "the merge timer stood still with game time";
  view->ChangeScore(15);
  Frames(1);
  EXPECT_EQ(PartLabel(0), label);
  EXPECT_EQ(PartLabel(0)->GetText(), "+35");
}

// A second arrival joins the running count-up: what is shown stays, the rest counts up from there
// over a fresh count-up time.
TEST_F(ScoreViewTest, ArrivalsFoldIntoOneCountUp) {
  view->scorePartsMode = false;
  view->ChangeScore(100);
  view->ChangeScore(200);
  EXPECT_EQ(view->AccumulateParts().size(), 1u);
  Frames(2);
  EXPECT_EQ(Shown(), "150");
  view->ChangeScore(50);
  EXPECT_EQ(view->AccumulateParts().size(), 1u);
  EXPECT_DOUBLE_EQ(view->AllScore(), 350.0);
  Frames(2);
  EXPECT_EQ(Shown(), "250");
  Frames(2);
  EXPECT_EQ(Shown(), "350");
  EXPECT_TRUE(view->AccumulateParts().empty());
  EXPECT_DOUBLE_EQ(view->CurrentScore(), 350.0);
}

// With every drone out, income comes every frame: far faster than one arrival a count-up, and
// faster than the parts may fly. The label must keep up with the balance, never pass it, and reach
// it once the income stops, with the display's state bounded all the while.
TEST_F(ScoreViewTest, ASteadyHighIncomeKeepsTheLabelCloseAndTheStateBounded) {
  struct Case {
    const char* name;
    float deltaAddTime;
  };
  for (const Case& c : {Case{"a part every frame", 0}, Case{"merged parts", 0.1f}}) {
    SCOPED_TRACE(c.name);
    view->deltaAddTime = c.deltaAddTime;
    view->Init(0);
    const float frame = 1.0f / 60;
    const double perFrame = 37.5;
    const double lagLimit =
        perFrame / frame * (c.deltaAddTime + view->partMoveTime + view->accumulativeTime + 2 * frame);
    double balance = 0;
    std::size_t mostInFlight = 0;
    for (int i = 0; i < 60 * 120; ++i) {  // two minutes
      balance += perFrame;
      view->ChangeScore(perFrame);
      engine.Frame(frame);
      ASSERT_LE(view->ShownScore(), balance * (1 + 1e-12)) << "frame " << i;
      ASSERT_LE(view->AccumulateParts().size(), 1u);
      mostInFlight = std::max(mostInFlight, view->ScoreParts().size());
      if (i > 120) {
        ASSERT_GE(view->ShownScore(), balance - lagLimit) << "frame " << i;
      }
    }
    EXPECT_LE(mostInFlight, static_cast<std::size_t>(view->partMoveTime / frame) + 2);
    EXPECT_DOUBLE_EQ(view->AllScore() + view->DeltaSum(), balance);

    // The income stops: the held part, its flight and one count-up later the label is there.
    const float settle = c.deltaAddTime + view->partMoveTime + view->accumulativeTime + 3 * frame;
    for (float t = 0; t < settle; t += frame) engine.Frame(frame);
    EXPECT_NEAR(view->ShownScore(), balance, balance * 1e-12);
    EXPECT_TRUE(view->ScoreParts().empty());
    EXPECT_TRUE(view->AccumulateParts().empty());
    EXPECT_DOUBLE_EQ(view->DeltaSum(), 0.0);
  }
}

TEST_F(ScoreViewTest, PartsInFlightAreCapped) {
  view->partMoveTime = 1000;  // nothing lands
  for (std::size_t i = 0; i < ScoreView::kMaxPartsInFlight + 10; ++i) {
    Frames(1);
    view->ChangeScore(1);
  }
  EXPECT_EQ(view->ScoreParts().size(), ScoreView::kMaxPartsInFlight);
  EXPECT_DOUBLE_EQ(view->DeltaSum(), 10.0) << "the rest waits for a free part";
}

TEST_F(ScoreViewTest, WithoutCountUpAnArrivalIsAddedAtOnce) {
  view->accumulativeMode = false;
  Frames(1);
  view->ChangeScore(1500);
  Frames(5);
  EXPECT_EQ(Shown(), "0");
  Frames(2);
  EXPECT_EQ(Shown(), "1.5K");

  view->scorePartsMode = false;
  view->ChangeScore(500);
  EXPECT_EQ(Shown(), "2K") << "neither parts nor count-up: shown at once";
}

TEST_F(ScoreViewTest, AMultiplierMultipliesWhatWasEarnedSinceInit) {
  view->Init(100);
  view->scorePartsMode = false;
  view->ChangeScore(500);
  view->scorePartsMode = true;
  view->ChangeScore(2, true);  // made at once, whatever the merge timer says
  ASSERT_EQ(view->ScoreParts().size(), 1u);
  EXPECT_EQ(PartLabel(0)->GetText(), "x2");
  EXPECT_DOUBLE_EQ(view->ScoreParts()[0].scoreCount, 500.0);
  EXPECT_DOUBLE_EQ(view->RealScore(), 1000.0);

  Culture::SetCurrent("de-DE");
  view->ChangeScore(1.5, true);
  EXPECT_EQ(PartLabel(1)->GetText(), "x1,5") << "the factor in the device's number format";
  EXPECT_DOUBLE_EQ(view->ScoreParts()[1].scoreCount, 500.0);
  Frames(20);
  EXPECT_EQ(Shown(), "1.6K");
  EXPECT_DOUBLE_EQ(view->CurrentScore(), 1600.0);
}

// The display and the parts keep the text of the last value they showed; whatever that text was
// made from (value, format, culture) must still decide it, and a label written by someone else
// is written again.
TEST_F(ScoreViewTest, RepeatedValuesShowWhatAFreshTextWould) {
  view->Init(1500);
  EXPECT_EQ(Shown(), "1.5K");
  view->scoreFormat = "${0}";
  view->Init(1500);
  EXPECT_EQ(Shown(), "$1.5K") << "a new format with the same value";
  view->Init(1234);
  scoreLabel->SetText("changed elsewhere");
  view->Init(1234);
  EXPECT_EQ(Shown(), "$1.23K");
  view->Init(1239.5);
  EXPECT_EQ(Shown(), "$1.23K") << "another value with the same abbreviation";
  view->Init(999.96);
  EXPECT_EQ(Shown(), "$999.9");

  view->ChangeScore(1.5, true);
  view->ChangeScore(1.5, true);
  Culture::SetCurrent("de-DE");
  view->ChangeScore(1.5, true);
  view->scorePartMultiplierFormat = "*{0}";
  view->ChangeScore(1.5, true);
  ASSERT_EQ(view->ScoreParts().size(), 4u);
  EXPECT_EQ(PartLabel(0)->GetText(), "x1.5");
  EXPECT_EQ(PartLabel(1)->GetText(), "x1.5");
  EXPECT_EQ(PartLabel(2)->GetText(), "x1,5") << "a new culture with the same value";
  EXPECT_EQ(PartLabel(3)->GetText(), "*1,5");
}

TEST_F(ScoreViewTest, PartsSpawnInsideTheBoxWithTheirTilt) {
  view->offsetRandomBox = {100, 40};
  view->scorePartsOffset = {10, 20};
  view->angleRandomRange = 30;
  view->scorePartCenterOffset = {10, 500};
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    view->ChangeScore(1);
    const ScorePartInfo& part = view->ScoreParts().back();
    EXPECT_GE(part.startPosition.x, -40);
    EXPECT_LE(part.startPosition.x, 60);
    EXPECT_GE(part.startPosition.y, 0);
    EXPECT_LE(part.startPosition.y, 40);
    Vector3 euler = part.scoreText->transform().LocalEulerAngles();
    float tilt = euler.z > 180 ? euler.z - 360 : euler.z;
    EXPECT_LE(std::fabs(tilt), 15.01f);
  }
}

TEST_F(ScoreViewTest, AnEmptySpawnBoxOnTheTargetLandsAtOnce) {
  view->scorePartsOffset = {0, 0};
  Frames(1);
  view->ChangeScore(3);
  Frames(1);
  EXPECT_TRUE(view->ScoreParts().empty()) << "no way to go: t is 1";
  view->partMoveTime = 0;
  view->scorePartsOffset = {0, -100};
  Frames(1);
  view->ChangeScore(4);
  Frames(1);
  EXPECT_TRUE(view->ScoreParts().empty()) << "no flight time";
  Frames(10);
  EXPECT_DOUBLE_EQ(view->CurrentScore(), 7.0);
}

TEST(GoldViewControllerTest, ShowsTheSinglePrecisionValueAbbreviated) {
  Engine engine;
  auto* gold = GameObject::Create("Gold")->AddComponent<GoldViewController>();
  gold->SetViewGold(12.5f);
  EXPECT_EQ(gold->ViewGold(), 12.5f) << "kept without a label";
  Text* label = GameObject::Create("Label")->AddComponent<Text>();
  gold->text = label;
  gold->SetViewGold(1234.5f);
  EXPECT_EQ(label->GetText(), "1.23K");
  gold->SetViewGold(0.1f);
  EXPECT_EQ(label->GetText(), "0.1");
}

}  // namespace
}  // namespace tuft
