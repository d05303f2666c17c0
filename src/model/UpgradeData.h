#pragma once
// One upgrade's designer data: its effect value and the price of the next level at every level
// (index = level, level 0 is the starting level). The same shape serves a stage's level table.
// Data invariant: `values` and `cost` have the same length; the loader checks it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/UpgradeCostType.h"
#include "model/UpgradeObjectType.h"
#include "model/UpgradeType.h"
#include "model/UpgradeVisualData.h"

namespace tuft {

class UpgradeData {
 public:
  UpgradeType upgradeTypedData = UpgradeType::SpeedGrow;
  UpgradeObjectType upgradeObjectTypedData = UpgradeObjectType::Grass;
  std::vector<double> values;
  std::vector<double> cost;
  UpgradeCostType costType = UpgradeCostType::Money;
  std::shared_ptr<UpgradeVisualData> visual;
  std::string costFunction;   // design note only
  std::string valueFunction;  // design note only

  // The number of levels (entries of `values`), cached on first read: assets do not change at
  // run time.
  std::int32_t MaxLevel();

 private:
  std::int32_t maxLevel = -1;
};

}  // namespace tuft
