/*
 * Plays the game frame by frame and logs what it achieves. Start joins the events, adds the chart
 * lines and opens the record of field 0, so it has to run before Update. Each Update refreshes the
 * label and charts, then cuts blades and tries one purchase; level-ups arrive separately through
 * the LevelCompleted event. Purchases and level-ups both go to the current field's record, to a
 * chart of waits and to the bot's own events. The current field is remembered by number, and its
 * record is looked up again at each use.
 */
#include "game/tools/GameplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "field/GrassField.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/tools/BotBoosterLinks.h"
#include "game/tools/GameplayBotStatistic.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace tuft {
namespace {

// Minutes and seconds of a span, two digits each; the hours are not shown.
std::string MinutesSeconds(double seconds) {
  // Negative spans show as 00:00, and 3725 seconds shows as 02:05, since the 62 minutes wrap at
  // 60.
  const auto whole = static_cast<long long>(std::max(0.0, std::floor(seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60 % 60, whole % 60);
  return text;
}

float GameTime() { return static_cast<float>(Time::TimeSinceStart()); }

}  // namespace

void GameplayBot::AverageRealtimeLine::AddPoint(double value) {
  history.push_back(value);
  // Values gather into separate batches, not a sliding window: with a count of 60, one point
  // appears for every 60 calls. A count below 1 acts as 1.
  if (static_cast<std::int32_t>(history.size()) < std::max(count, 1)) return;
  double sum = 0;
  for (double v : history) sum += v;
  const float now = GameTime();
  if (Chart* target = chart.Get()) {
    target->AddPoint(line, now - time, sum / static_cast<double>(history.size()));
  }
  // The batch is dropped even when there is no chart, so the history never outgrows one batch.
  history.clear();
  time = now;
}

// Copies the settings and links only. Timers, averages, chart lines and event listeners start
// fresh. Copying unsubscribe_ as well would let the copy's OnDestroy remove the original's
// handlers.
GameplayBot::GameplayBot(const GameplayBot& other)
    : Component(other),
      botActive(other.botActive),
      showMPS(other.showMPS),
      grabStatistic(other.grabStatistic),
      diagramUpgrade(other.diagramUpgrade),
      realTimeDiagram(other.realTimeDiagram),
      panel(other.panel),
      gc(other.gc),
      field(other.field),
      cutInSecond(other.cutInSecond),
      timeScale(other.timeScale),
      timeText(other.timeText),
      level(other.level),
      grow(other.grow),
      bonusesController(other.bonusesController),
      diagrams(other.diagrams),
      statistic(other.statistic),
      avoidUpgrade(other.avoidUpgrade) {}

void GameplayBot::Start() {
  if (botActive) {
    Time::SetTimeScale(timeScale);
    if (level) {
      const EventToken token =
          level->LevelCompleted.Add([this](LevelController*) { OnLevelCompleted(); });
      // The handler captures this, so it must be removed before the bot goes away. The controller
      // is held as a Ref and resolved again at that time, because it may be gone first.
      Ref<LevelController> owner = level;
      unsubscribe_.emplace_back([owner, token] {
        if (LevelController* l = owner.Get()) l->LevelCompleted.Remove(token);
      });
    }
    BotBoosterLinks::Find(*this);
    for (auto& leave : BotBoosterLinks::Subscribe(*this)) unsubscribe_.push_back(std::move(leave));
  }
  if (GameObject* container = diagrams.Get()) container->SetActive(true);
  startTime_ = Clock::Now();
  if (Chart* chart = diagramUpgrade.Get()) {
    upgradeDeltaLine_ = chart->AddLine("Upgrade Delta");
    levelDeltaLine_ = chart->AddLine("Level Delta");
  }
  if (Chart* chart = realTimeDiagram.Get()) {
    mps.chart = chart;
    mps.line = chart->AddLine("Money Per Second", Color{1, 0, 0, 1});
    mps.count = 60;
    clearedPercentLine_ = chart->AddLine("Cleared Percent", Color{0, 1, 1, 1});
    grassPerSecondLine_ = chart->AddLine("Grass Per Second", Color{0, 1, 0, 1});
  }
  if (grabStatistic && statistic) {
    StartField(0);
  } else {
    // Clearing the flag here lets later code rely on it alone, for example when a new field
    // begins.
    grabStatistic = false;
  }
}

void GameplayBot::OnDestroy() {
  // The callbacks are moved to a local first, so the member list is already empty while they run
  // and a second call would do nothing.
  std::vector<std::function<void()>> pending = std::move(unsubscribe_);
  unsubscribe_.clear();
  for (auto& leave : pending) leave();
}

// An inactive bot still gets its label and charts. The charts are fed before the purchase, so they
// show the frame as it was before the bot changed anything.
void GameplayBot::Update() {
  UpdateTimeText();
  if (showMPS) FeedCharts();
  if (!botActive) return;
  CutByFinger();
  BuyFirstAffordable();
}

void GameplayBot::UpdateTimeText() {
  Text* label = timeText.Get();
  if (!label) return;
  const double real = (Clock::Now() - startTime_).TotalSeconds();
  label->SetText("Time in game: " + MinutesSeconds(Time::TimeSinceStart()) +
                 "\nTime in real: " + MinutesSeconds(real));
}

void GameplayBot::FeedCharts() {
  GrassField* grass = field.Get();
  const float cutRate = grass ? grass->CutsFromDronesPerSecond() : 0.0f;
  const double cost = gc ? gc->CostPerGrass() : 0.0;
  // Income is estimated from the drones' cut rate times the price of one blade, so finger cuts do
  // not enter this line.
  mps.AddPoint(cost * static_cast<double>(cutRate));
  const float now = GameTime();
  const std::int32_t blades = grass ? grass->GrassesCount() : 0;
  // The blade count is the divisor, so no point is added while the field is empty or absent.
  if (Chart* chart = realTimeDiagram.Get(); chart && blades > 0) {
    chart->AddPoint(grassPerSecondLine_, now - lastMPSTime,
                    static_cast<double>(cutRate) / blades * 10);
  }
  // Moves on even when no point was added, so the next step on the chart spans one frame and not
  // the whole gap.
  lastMPSTime = now;
  cutRateSum_ += cutRate;
  ++cutRateCount_;
  // This is the mean over all frames so far, each weighing the same however long it lasted.
  CutPerSecond = static_cast<float>(cutRateSum_ / static_cast<double>(cutRateCount_));
}

void GameplayBot::CutByFinger() {
  // Besides switching the cuts off, this keeps the division by cutInSecond below from dividing by
  // zero.
  if (cutInSecond == 0) return;
  cutTimer += Time::DeltaTime();
  // Whole cuts are taken and the remainder is carried over. At 20 cuts per second, 0.12 seconds
  // gives 2 cuts, uses up 0.10 and leaves 0.02 for later frames. The cap of 1e9 keeps the
  // conversion within 32 bits.
  const double cuts = std::floor(cutTimer * static_cast<double>(cutInSecond));
  if (cuts <= 0) return;
  if (GrassField* grass = field.Get()) {
    grass->CutRandomGrass(static_cast<std::int32_t>(std::min(cuts, 1e9)));
  }
  // Time is used up even without a field, so a field that turns up later is not hit by a burst of
  // saved cuts.
  cutTimer -= cuts / static_cast<double>(cutInSecond);
}

// The panel's button order decides, not the price: the first button that passes every test wins.
// Null means there is nothing to buy this frame.
UpgradeButton* GameplayBot::FirstAffordable() const {
  UpgradePanel* source = panel.Get();
  if (!source) return nullptr;
  for (const Ref<UpgradeButton>& ref : source->Buttons()) {
    UpgradeButton* button = ref.Get();
    if (!button || !button->Interactable() || !button->gameObject().ActiveInHierarchy()) continue;
    if (std::find(avoidUpgrade.begin(), avoidUpgrade.end(), button->type) != avoidUpgrade.end())
      continue;
    if (auto* restart = dynamic_cast<RestartUpgradeButton*>(button);
        restart && !restart->HasFurtherField())
      continue;
    return button;
  }
  return nullptr;
}

void GameplayBot::BuyFirstAffordable() {
  UpgradeButton* button = FirstAffordable();
  if (!button) return;
  // Price and level are read before the click, because the click can change both. The old level is
  // also what RecordPurchase compares against to tell whether the purchase went through.
  const double price = button->CurrentCost();
  const std::int32_t levelBefore = button->CurrentLevel();
  if (auto* restart = dynamic_cast<RestartUpgradeButton*>(button)) {
    restart->QuietClick();
  } else {
    button->OnClick();
  }
  RecordPurchase(*button, price, levelBefore);
}

void GameplayBot::RecordPurchase(UpgradeButton& button, double price, std::int32_t levelBefore) {
  const std::int32_t levelAfter = button.CurrentLevel();
  if (levelAfter == levelBefore) return;
  const float now = GameTime();
  const bool newField = button.type == UpgradeType::Restart;
  // For the restart button the level reached serves as the new field's number. It opens a record
  // of its own instead of adding an upgrade line to the old one.
  if (newField) {
    if (grabStatistic) StartField(levelAfter);
  } else if (FieldStatistic* record = CurrentFieldStatistic(); record && button.UpgradeData()) {
    record->AddUpgradeLevel(*button.UpgradeData(), levelAfter, now);
  }
  // The point's value is the game time since the previous purchase of any kind; for the first one
  // it counts from 0.
  if (Chart* chart = diagramUpgrade.Get()) chart->AddPoint(upgradeDeltaLine_, 1, now - timer);
  timer = now;
  BotPurchase purchase;
  purchase.upgrade = button.type;
  purchase.level = levelAfter;
  purchase.price = price;
  purchase.pricedInLevels =
      button.UpgradeData() && button.UpgradeData()->costType == UpgradeCostType::Level;
  purchase.gameTime = Time::TimeSinceStart();
  Purchased.Invoke(purchase);
  // Comes after Purchased, and after StartField, so while recording is on, listeners find the new
  // field's record in place.
  if (newField) FieldStarted.Invoke(levelAfter, Time::TimeSinceStart());
}

void GameplayBot::StartField(std::int32_t fieldNumber) {
  if (!statistic) return;
  statistic->AddField(fieldNumber, GameTime());
  // Only the number is kept, since a pointer into the list could dangle when AddField grows it. A
  // number seen before continues its earlier record.
  currentFieldNumber_ = fieldNumber;
}

FieldStatistic* GameplayBot::CurrentFieldStatistic() const {
  if (!grabStatistic || !statistic || currentFieldNumber_ < 0) return nullptr;
  for (FieldStatistic& record : statistic->fields) {
    if (record.fieldNumber == currentFieldNumber_) return &record;
  }
  return nullptr;
}

void GameplayBot::OnLevelCompleted() {
  LevelController* global = level.Get();
  if (!global) return;
  // The level is collected first, because the lines below read the level that results from it.
  // Reading CurrentLevel earlier would log the old one.
  global->QuietActivateNormal();
  const float now = GameTime();
  if (FieldStatistic* record = CurrentFieldStatistic()) {
    record->AddLevel(global->LevelData(), global->CurrentLevel(), now);
  }
  if (Chart* chart = diagramUpgrade.Get()) chart->AddPoint(levelDeltaLine_, 1, now - levelTimer);
  levelTimer = now;
  LevelCollected.Invoke(global->CurrentLevel(), Time::TimeSinceStart());
}

// The statistic and avoidUpgrade are not listed here, so they have to be set from code, as
// GameplayBotSettings::ApplyTo does for avoidUpgrade.
TUFT_FIELDS(GameplayBot, Component) {
  fields.Field("botActive", &GameplayBot::botActive);
  fields.Field("showMPS", &GameplayBot::showMPS);
  fields.Field("grabStatistic", &GameplayBot::grabStatistic);
  fields.Field("diagramUpgrade", &GameplayBot::diagramUpgrade);
  fields.Field("realTimeDiagram", &GameplayBot::realTimeDiagram);
  fields.Field("panel", &GameplayBot::panel);
  fields.Field("gc", &GameplayBot::gc);
  fields.Field("field", &GameplayBot::field);
  fields.Field("cutInSecond", &GameplayBot::cutInSecond).Unit("cuts per second of game time").Min(0);
  fields.Field("timeScale", &GameplayBot::timeScale).Min(0);
  fields.Field("timeText", &GameplayBot::timeText);
  fields.Field("level", &GameplayBot::level);
  fields.Field("grow", &GameplayBot::grow);
  fields.Field("bonusesController", &GameplayBot::bonusesController);
  fields.Field("diagrams", &GameplayBot::diagrams);
}

}  // namespace tuft
