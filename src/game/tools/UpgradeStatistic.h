#pragma once
// When each level of one upgrade was bought on a field.
#include <vector>

#include "model/UpgradeType.h"
#include "game/tools/LevelTime.h"

namespace tuft {

struct UpgradeStatistic {
  UpgradeType upgrade = UpgradeType::SpeedGrow;
  std::vector<LevelTime> times;
};

}  // namespace tuft
