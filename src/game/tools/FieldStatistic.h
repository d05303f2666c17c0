#pragma once
// The bot's record of one field (stage): when it started, when each global level and each
// upgrade level was reached, and the money lists that a designer's tool may fill.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/LevelTable.h"
#include "model/UpgradeData.h"
#include "game/tools/LevelTime.h"
#include "game/tools/MoneyType.h"
#include "game/tools/UpgradeStatistic.h"

namespace tuft {

// A money sample at a time since the field's start; nothing fills these yet.
struct MaxMoneyOnTime {
  double money = 0;
  TimeSpan time;
  std::string TimeView;  // "hh:mm:ss"
};

struct FieldStatistic {
  std::int32_t fieldNumber = 0;
  TimeSpan startTime;         // game time at which the field started
  std::string startTimeView;  // "hh:mm:ss"
  std::vector<LevelTime> levels;
  std::vector<UpgradeStatistic> upgrades;
  std::vector<MaxMoneyOnTime> moneyInTime;
  std::vector<MoneyTypeValue> moneys;

  // Level `level` of the upgrade reached at `gameTime` (seconds of game time since the start of
  // the run). The price shown is the cost entry at the level, the delta its rise over the entry
  // two levels below.
  void AddUpgradeLevel(const UpgradeData& data, std::int32_t level, double gameTime);
  // Global level `level` reached at `gameTime`, priced from the stage's level table.
  void AddLevel(const LevelTable& table, std::int32_t level, double gameTime);
};

}  // namespace tuft
