/*
 * Passes income through up to three stages: deltaSum holds what is not launched yet, scoreParts
 * the labels in flight, accumulateParts the amount being counted up, which ends in currentScore.
 * ChangeScore feeds the stages and Update drives them; with scorePartsMode or accumulativeMode
 * off, the matching stage is skipped. currentScore is the settled base a count-up starts from, so
 * the label can differ from it while one runs.
 */
#include "ui/ScoreView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Fields.h"
#include "engine/render/GradientField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/text/Culture.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/AbbrevationUtility.h"
#include "utilities/MathUtils.h"
#include "utilities/ObjectPool.h"
#include "utilities/StringExtension.h"

namespace tuft {
namespace {

// The unit vector towards `v`, or zero for a vector too short to have a direction.
Vector2 Direction(Vector2 v) {
  float length = v.Magnitude();
  return length > 1e-5f ? v / length : Vector2{};
}

}  // namespace

void ScoreView::Init(double score) {
  startScore = score;
  currentScore = score;
  ShowScore(currentScore);
}

void ScoreView::ChangeScoreImmediately(double score) {
  // Spending comes in as a negative number. It shifts the base under a running count-up, which
  // carries on with its own amount and progress.
  currentScore += score;
  ShowScore(currentScore);
}

void ScoreView::ChangeScore(double score, bool multiplier) {
  if (scorePartsMode) {
    if (multiplier) {
      ScorePartInfo part;
      part.scoreView = score;
      // The label shows the factor, scoreCount holds the gain: startScore 100, AllScore 300 and
      // factor 3 give (3 - 1) * 200 = 400. Work it out before the part joins scoreParts, because
      // AllScore sums that list.
      part.scoreCount = MultiplierGain(score);
      part.multiplier = true;
      SpawnPart(part);
      scoreParts.push_back(part);
      return;
    }
    deltaSum += score;
    if (OrdinaryPartDue()) LaunchHeldIncome();
    return;
  }
  if (multiplier) score = MultiplierGain(score);
  if (accumulativeMode) {
    CountUp(score);
  } else {
    currentScore += score;
    ShowScore(currentScore);
  }
}

bool ScoreView::OrdinaryPartDue() const {
  // The strict comparison matters when deltaAddTime is 0: a launch sets the timer to 0, and 0 > 0
  // fails until Update adds frame time, so a second income in that frame is held.
  return deltaAddTimer > deltaAddTime && scoreParts.size() < kMaxPartsInFlight;
}

void ScoreView::LaunchHeldIncome() {
  ScorePartInfo part;
  part.scoreView = deltaSum;
  part.scoreCount = deltaSum;
  deltaAddTimer = 0;
  deltaSum = 0;
  SpawnPart(part);
  scoreParts.push_back(part);
}

double ScoreView::AllScore() const {
  // An amount still counting up is added in full: with currentScore 100, 50 half counted and a
  // part of 20 the result is 170, while the label reads 125.
  double all = currentScore;
  for (double waiting : accumulateParts) all += waiting;
  for (const ScorePartInfo& part : scoreParts) all += part.scoreCount;
  return all;
}

void ScoreView::SpawnPart(ScorePartInfo& part) {
  Random& random = Random::Shared();
  float r1 = random.Value();
  float r2 = random.Value();
  float r3 = random.Value();
  // The box is centred on scorePartsOffset: offset 20, box width 100 and r1 = 0.75 give x = 20 +
  // 75 - 50 = 45. The tilt is centred on 0: a range of 30 degrees and r3 = 0.9 give 12.
  Vector2 position = scorePartsOffset + Vector2{offsetRandomBox.x * r1, offsetRandomBox.y * r2} -
                     offsetRandomBox / 2;
  Quaternion tilt = Quaternion::AngleAxis((r3 - 0.5f) * angleRandomRange, Vector3::Forward());

  Text* label = Utilities::ObjectPool::PullOrCreate<Text>(scorePartPrefab.Get());
  if (label) {
    Transform& placement = label->transform();
    placement.SetParent(scorePartParent.Get(), true);
    // A pooled label may still carry the look of its last flight, so placement, text and colour
    // are set anew. The local position is set last and must match startPosition, from which
    // MovePart measures.
    placement.SetLocalScale({1, 1, 1});
    placement.SetPosition({position.x, position.y, 0});
    placement.SetRotation(tilt);
    placement.SetLocalPosition({position.x, position.y, 0});
    label->SetText(PartText(part));
    label->SetColor(scorePartsColorInMove.Evaluate(0));
  }
  part.scoreText = label;
  part.startPosition = position;
}

void ScoreView::Update() {
  deltaAddTimer += Time::DeltaTime();
  // Income held back waits for the merge time, not for the next income: when the income stops,
  // the last of it still reaches the label.
  if (scorePartsMode && deltaSum != 0 && OrdinaryPartDue()) LaunchHeldIncome();
  // Counting runs before the parts move, so an amount that lands in this frame starts counting in
  // the next.
  if (accumulativeMode && !accumulateParts.empty()) Accumulate();
  if (scorePartsMode && !scoreParts.empty()) {
    for (ScorePartInfo& part : scoreParts) MovePart(part);
    ReturnLandedParts();
  }
}

float ScoreView::CountUpProgress() const {
  // A count-up time that is not positive counts up at once.
  return accumulativeTime > 0 ? std::clamp(accumulateTimer / accumulativeTime, 0.0f, 1.0f) : 1.0f;
}

// Arrivals do not queue behind each other: counted one at a time, they fall behind for good as
// soon as they come faster than one a count-up. What the running count-up already shows is kept,
// and the rest counts up together with the new arrival from the shown value, so the label reaches
// everything that has landed one count-up after the last arrival and the queue holds one amount.
void ScoreView::CountUp(double amount) {
  if (accumulateParts.empty()) {
    accumulateTimer = 0;
    accumulateParts.push_back(amount);
    return;
  }
  double& waiting = accumulateParts.front();
  // With 100 waiting at progress 0.25 and 50 arriving, 25 moves into currentScore and 75 + 50 =
  // 125 counts from progress 0. Reset the timer only after CountUpProgress has read it, or the
  // label would jump back.
  const double shown = waiting * CountUpProgress();
  currentScore += shown;
  waiting = (waiting - shown) + amount;
  accumulateTimer = 0;
}

void ScoreView::Accumulate() {
  // Capping the timer at accumulativeTime makes the quotient exactly 1 at the end, which the ==
  // test below relies on.
  accumulateTimer =
      std::min(accumulateTimer + Time::UnscaledDeltaTime(), std::max(accumulativeTime, 0.0f));
  const float k = CountUpProgress();
  double waiting = accumulateParts.front();
  ShowScore(MathUtils::Lerp(currentScore, currentScore + waiting, k));
  if (k == 1.0f) {
    accumulateTimer = 0;
    currentScore += waiting;
    accumulateParts.pop_front();
  }
}

bool ScoreView::MovePart(ScorePartInfo& part) {
  Text* label = part.scoreText.Get();
  if (label && !label->gameObject().ActiveSelf()) return true;
  if (!label) {
    // No label to fly (no template, or it was destroyed): the amount lands at once.
    Land(part);
    return true;
  }

  Vector3 local = label->transform().LocalPosition();
  // Progress is read back from the label's position, not stored, so moving the label elsewhere
  // changes its progress. With a route of 200 units, partMoveTime 0.3 and a frame of 0.03 s, t
  // grows by 0.1 and the label moves 20 units.
  float travelled = (Vector2{local.x, local.y} - part.startPosition).Magnitude();
  Vector2 route = scorePartCenterOffset - part.startPosition;
  float total = route.Magnitude();
  float t = 1;
  if (partMoveTime > 0) {
    t = std::min(travelled / total + Time::UnscaledDeltaTime() / partMoveTime, 1.0f);
    // A start point equal to the target gives 0 / 0, which is NaN; the part then arrives at once.
    if (std::isnan(t)) t = 1;
  }

  label->SetColor(scorePartsColorInMove.Evaluate(t));
  Vector2 at = part.startPosition + Direction(route) * (total * t);
  label->transform().SetLocalPosition({at.x, at.y, 0});
  if (t < 1) return false;

  // Switching the label off is also the mark by which ReturnLandedParts tells a landed part from a
  // flying one.
  label->gameObject().SetActive(false);
  Land(part);
  return true;
}

void ScoreView::Land(const ScorePartInfo& part) {
  if (accumulativeMode) {
    CountUp(part.scoreCount);
  } else {
    currentScore += part.scoreCount;
    ShowScore(currentScore);
  }
}

// Landed labels go back to the pool oldest first; the parts in flight keep their order.
void ScoreView::ReturnLandedParts() {
  auto flying = [](const ScorePartInfo& part) {
    Text* label = part.scoreText.Get();
    return label && label->gameObject().ActiveSelf();
  };
  auto kept = scoreParts.begin();
  for (auto it = scoreParts.begin(); it != scoreParts.end(); ++it) {
    if (flying(*it)) {
      // Flying parts slide down into slots the loop has already passed, and the test avoids moving
      // a part onto itself.
      if (kept != it) *kept = std::move(*it);
      ++kept;
    } else if (Text* label = it->scoreText.Get()) {
      Utilities::ObjectPool::Push(label);
    }
  }
  scoreParts.erase(kept, scoreParts.end());
}

void ScoreView::ShowScore(double value) {
  // With 0.0 as the first argument NaN becomes 0 too, since the comparison with it fails.
  const double shown = std::max(0.0, value);
  shownValue_ = shown;
  Text* label = scoreText.Get();
  if (!label) return;
  ShownText& cache = shownScore_;
  const std::string& culture = Culture::Current().Name();
  const bool sameSetting = cache.valid && cache.format == scoreFormat && cache.culture == culture;
  // An unchanged value skips all formatting; a changed one that abbreviates to the same text skips
  // only FormatWith. Format and culture can change at run time, so both are part of the key.
  if (!sameSetting || shown != cache.value) {
    std::string abbreviated = AbbrevationUtility::AbbreviateNumber(shown);
    if (!sameSetting || abbreviated != cache.abbreviated) {
      cache.text = StringExtension::FormatWith(scoreFormat, abbreviated);
      cache.abbreviated = std::move(abbreviated);
      cache.format = scoreFormat;
      cache.culture = culture;
    }
    cache.value = shown;
    cache.valid = true;
  }
  if (label->GetText() != cache.text) label->SetText(cache.text);
}

const std::string& ScoreView::PartText(const ScorePartInfo& part) {
  ShownText& cache = shownPart_;
  const std::string& format = part.multiplier ? scorePartMultiplierFormat : scorePartFormat;
  const std::string& culture = Culture::Current().Name();
  // The same bits, not just an equal value: -0 and 0 may read differently.
  const bool same = cache.valid && cache.multiplier == part.multiplier &&
                    std::memcmp(&cache.value, &part.scoreView, sizeof(double)) == 0 &&
                    cache.format == format && cache.culture == culture;
  if (!same) {
    cache.text =
        part.multiplier
            ? StringExtension::FormatWith(format, Culture::Current().FormatGeneral(part.scoreView))
            : StringExtension::FormatWith(format,
                                          AbbrevationUtility::AbbreviateNumber(part.scoreView));
    cache.value = part.scoreView;
    cache.multiplier = part.multiplier;
    cache.format = format;
    cache.culture = culture;
    cache.valid = true;
  }
  // The reference points into the cache, and the next call may overwrite the text: use or copy it
  // before then.
  return cache.text;
}

TUFT_FIELDS(ScoreView, Component) {
  fields.Field("scoreText", &ScoreView::scoreText);
  fields.Field("scorePartsMode", &ScoreView::scorePartsMode);
  fields.Field("scorePartParent", &ScoreView::scorePartParent);
  fields.Field("scorePartPrefab", &ScoreView::scorePartPrefab);
  fields.Field("scorePartCenterOffset", &ScoreView::scorePartCenterOffset).Unit("UI units");
  fields.Field("scorePartsOffset", &ScoreView::scorePartsOffset).Unit("UI units");
  fields.Field("angleRandomRange", &ScoreView::angleRandomRange).Unit("degrees").Min(0);
  fields.Field("offsetRandomBox", &ScoreView::offsetRandomBox).Unit("UI units");
  fields.Field("partMoveTime", &ScoreView::partMoveTime).Unit("seconds of game time").Min(0);
  fields.Field("deltaAddTime", &ScoreView::deltaAddTime).Unit("seconds of game time").Min(0);
  fields.Field("accumulativeMode", &ScoreView::accumulativeMode);
  fields.Field("accumulativeTime", &ScoreView::accumulativeTime).Unit("seconds of game time, more than 0").Min(1e-6);
  fields.Field("scoreFormat", &ScoreView::scoreFormat);
  fields.Field("scorePartFormat", &ScoreView::scorePartFormat);
  fields.Field("scorePartMultiplierFormat", &ScoreView::scorePartMultiplierFormat);
  fields.Field("scorePartsColorInMove", &ScoreView::scorePartsColorInMove).Unit("0 at spawn, 1 at arrival");
}

}  // namespace tuft
