#pragma once
// The money display. Income does not make the label jump: each income becomes a floating part
// (+1.5K) that spawns in a random box, flies to the display in partMoveTime seconds of real time
// and on arrival is counted up over accumulativeTime; incomes that come faster than deltaAddTime
// (and every income after the first in one frame) ride on the next part. Spending is shown at
// once. Only a view: the balance lives in the currency store and nothing is written back.
//
// Update, every frame: the merge timer (game time) and held-back income once it is due, the
// count-up (real time), then the flight of every part; arrived labels go back to the object pool.
// Whatever the income rate, the state stays small: arrivals fold into one count-up, and at most
// kMaxPartsInFlight parts fly while further income waits in deltaSum.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Gradient.h"
#include "ui/ScorePartInfo.h"

namespace tuft {

class Text;
class Transform;

class ScoreView : public Component {
  TUFT_COMPONENT(ScoreView)
 public:
  ScoreView() { UseFrameHooks(kUpdate); }

  // Enough for a part every frame of a 60 Hz display over a long flight.
  static constexpr std::size_t kMaxPartsInFlight = 64;

  Ref<Text> scoreText;
  bool scorePartsMode = true;
  Ref<Transform> scorePartParent;
  Ref<Text> scorePartPrefab;  // a template label
  Vector2 scorePartCenterOffset;
  Vector2 scorePartsOffset;
  float angleRandomRange = 0;  // degrees
  Vector2 offsetRandomBox;
  Gradient scorePartsColorInMove;  // 0 at spawn, 1 at arrival
  float partMoveTime = 0.3f;
  float deltaAddTime = 0;
  bool accumulativeMode = true;
  float accumulativeTime = 0.2f;  // must be positive
  std::string scoreFormat = "{0:0}";
  std::string scorePartFormat = "+{0:0}";
  std::string scorePartMultiplierFormat = "x{0:0}";

  // The base and the shown value become `startScore` at once; parts in flight stay.
  void Init(double startScore);
  // Shown at once; for spending.
  void ChangeScoreImmediately(double score);
  // An income, or with `multiplier` a multiplication of what was earned since Init.
  void ChangeScore(double score, bool multiplier = false);

  // What the label will show once everything in flight and waiting has landed.
  double AllScore() const;
  double RealScore() const { return AllScore() - startScore; }

  const std::vector<ScorePartInfo>& ScoreParts() const { return scoreParts; }
  const std::deque<double>& AccumulateParts() const { return accumulateParts; }
  double CurrentScore() const { return currentScore; }
  // The value the label was last given, raised to 0 (also without a label).
  double ShownScore() const { return shownValue_; }
  double DeltaSum() const { return deltaSum; }

  void Update() override;

 private:
  void SpawnPart(ScorePartInfo& part);
  // True once the part has landed.
  bool MovePart(ScorePartInfo& part);
  // The part's amount reaches the count-up, or the label at once.
  void Land(const ScorePartInfo& part);
  // Whether the merge time has passed and a part may fly.
  bool OrdinaryPartDue() const;
  // deltaSum becomes one part.
  void LaunchHeldIncome();
  // An arrival joins the count-up.
  void CountUp(double amount);
  float CountUpProgress() const;
  void Accumulate();
  void ReturnLandedParts();
  // Raised to 0, abbreviated, in scoreFormat.
  void ShowScore(double value);
  // The text of a part; the last one is kept, as most incomes repeat the one before.
  const std::string& PartText(const ScorePartInfo& part);
  double MultiplierGain(double factor) const { return (factor - 1) * (AllScore() - startScore); }

  std::vector<ScorePartInfo> scoreParts;
  std::deque<double> accumulateParts;  // the amount counting up; arrivals fold into it
  double currentScore = 0;
  float accumulateTimer = 0;
  double startScore = 0;
  double deltaSum = 0;
  float deltaAddTimer = 0;
  double shownValue_ = 0;

  // What the display and the last part were given and the texts made of it: the count-up
  // moves the value every frame while the abbreviated text changes far more rarely.
  struct ShownText {
    double value = 0;
    bool multiplier = false;
    bool valid = false;
    std::string culture;  // the name of the culture the text was written in
    std::string format;
    std::string abbreviated;
    std::string text;
  };
  ShownText shownScore_;
  ShownText shownPart_;
};

}  // namespace tuft
