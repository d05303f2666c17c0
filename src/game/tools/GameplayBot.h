#pragma once
// A designer's tool that plays the game by itself: it cuts random blades at cutInSecond, buys the
// first affordable upgrade of the panel every frame (never one of avoidUpgrade), collects every
// global level at once with the plain reward, takes the grow booster whenever it shows and sets
// off every bonus as it drops. While it plays it feeds live charts (money per second, cut rate,
// the waits between purchases and between level-ups) and records, per field, when each upgrade
// level and global level was reached.
//
// It is added only for test runs (`--bot`, `tuftmire simulate`), never in normal play. Hooks:
// Start subscribes and sets the time scale; Update runs the frame's work in a fixed order (time
// label, charts, finger cuts, one purchase); OnDestroy leaves every event it joined.
//
// Beyond the designer's description: a hidden button is never bought (its state follows nothing
// while hidden), the new-field button is passed over once no further field exists (its click
// then does nothing, and taking it first would stop every other purchase), and a click that the
// game refused is not recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Chart.h"
#include "model/UpgradeType.h"

namespace tuft {

struct FieldStatistic;
class GameController;
class GameObject;
class GameplayBotStatistic;
class GrassField;
class LevelController;
class Text;
class UpgradeButton;
class UpgradePanel;

// One purchase the bot made, as its listeners hear of it.
struct BotPurchase {
  UpgradeType upgrade = UpgradeType::SpeedGrow;
  std::int32_t level = 0;  // after the purchase
  double price = 0;        // money, or the global level a level-priced upgrade asked for
  bool pricedInLevels = false;
  double gameTime = 0;
};

class GameplayBot : public Component {
  TUFT_COMPONENT(GameplayBot)
 public:
  // A chart line that shows the average of every `count` values it is given.
  class AverageRealtimeLine {
   public:
    Ref<Chart> chart;
    Chart::LineId line = Chart::kNoLine;
    std::int32_t count = 60;
    std::vector<double> history;
    float time = 0;  // game time of the last point

    void AddPoint(double value);
  };

  GameplayBot() { UseFrameHooks(kUpdate); }
  GameplayBot(const GameplayBot& other);

  // After every recorded purchase, level collected and new field, for tools that log the run.
  Event<const BotPurchase&> Purchased;
  Event<std::int32_t, double> LevelCollected;  // the new level, game time
  Event<std::int32_t, double> FieldStarted;    // the field's number, game time

  // ---- Designer settings.
  bool botActive = true;       // false: only the charts and the time label run
  bool showMPS = true;         // feed the real-time charts every frame
  bool grabStatistic = true;   // record into `statistic` (off at start without one)
  Ref<Chart> diagramUpgrade;   // "Upgrade Delta", "Level Delta"
  Ref<Chart> realTimeDiagram;  // "Money Per Second", "Cleared Percent", "Grass Per Second"
  Ref<UpgradePanel> panel;
  Ref<GameController> gc;
  Ref<GrassField> field;
  float cutInSecond = 20;  // finger cuts per second of game time; 0 disables them
  float timeScale = 1;     // game speed set at start when botActive
  Ref<Text> timeText;
  Ref<LevelController> level;
  Ref<Component> grow;                              // the grow booster, when the game has one
  Ref<Component> bonusesController;                 // the bonus drops, when the game has them
  Ref<GameObject> diagrams;                         // the charts' container, shown at start
  std::shared_ptr<GameplayBotStatistic> statistic;  // may be none
  std::vector<UpgradeType> avoidUpgrade;
  float CutPerSecond = 0;  // output: the running average of the saw cut rate

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Handlers, public so that the booster links and tests can drive them as the events do.
  void OnLevelCompleted();
  // The record of the current field, or null while not recording.
  FieldStatistic* CurrentFieldStatistic() const;
  Chart::LineId UpgradeDeltaLine() const { return upgradeDeltaLine_; }
  Chart::LineId LevelDeltaLine() const { return levelDeltaLine_; }
  Chart::LineId GrassPerSecondLine() const { return grassPerSecondLine_; }

 private:
  void UpdateTimeText();
  void FeedCharts();
  void CutByFinger();
  void BuyFirstAffordable();
  UpgradeButton* FirstAffordable() const;
  void RecordPurchase(UpgradeButton& button, double price, std::int32_t levelBefore);
  void StartField(std::int32_t fieldNumber);

  DateTime startTime_;
  double cutRateSum_ = 0;  // the measured cut rates, as their sum and count: only the average
  std::int64_t cutRateCount_ = 0;  // is ever read, and a run of hours would keep millions
  double cutTimer = 0;
  float timer = 0;
  float levelTimer = 0;
  float lastMPSTime = 0;
  Chart::LineId upgradeDeltaLine_ = Chart::kNoLine;
  Chart::LineId levelDeltaLine_ = Chart::kNoLine;
  Chart::LineId clearedPercentLine_ = Chart::kNoLine;
  Chart::LineId grassPerSecondLine_ = Chart::kNoLine;
  AverageRealtimeLine mps;
  std::int32_t currentFieldNumber_ = -1;  // the record's field; -1 while not recording
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace tuft
