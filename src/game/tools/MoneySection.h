#pragma once
// The money a record line shows: income (level rewards, grass and finger income), the level
// rewards alone, and what upgrades cost, each summed from a list of totals by kind.
#include <vector>

#include "game/tools/MoneyType.h"

namespace tuft {

struct MoneySection {
  double Income = 0;
  double LevelIncome = 0;
  double Spending = 0;

  // Every kind absent from `moneys` counts 0.
  static MoneySection FromMoneys(const std::vector<MoneyTypeValue>& moneys);
};

}  // namespace tuft
