#pragma once
// An upgrade of the grass, priced in money, for controller tests that build their own catalogue.
#include <memory>
#include <utility>
#include <vector>

#include "model/UpgradeData.h"

namespace tuft::gametest {

inline std::shared_ptr<UpgradeData> Upgrade(UpgradeType type, std::vector<double> values,
                                            std::vector<double> cost) {
  auto data = std::make_shared<UpgradeData>();
  data->upgradeTypedData = type;
  data->upgradeObjectTypedData = UpgradeObjectType::Grass;
  data->values = std::move(values);
  data->cost = std::move(cost);
  return data;
}

}  // namespace tuft::gametest
