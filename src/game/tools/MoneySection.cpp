/*
 * Adds up a list of money totals by kind into the three sums of a record line; entries that repeat
 * a kind are added together.
 */
#include "game/tools/MoneySection.h"

namespace tuft {

MoneySection MoneySection::FromMoneys(const std::vector<MoneyTypeValue>& moneys) {
  auto total = [&moneys](MoneyType type) {
    double sum = 0;
    for (const MoneyTypeValue& entry : moneys) {
      if (entry.type == type) sum += entry.value;
    }
    return sum;
  };
  MoneySection section;
  section.LevelIncome = total(MoneyType::Level);
  // Level rewards count here too, so Income already contains LevelIncome.
  section.Income =
      section.LevelIncome + total(MoneyType::GrassIncome) + total(MoneyType::FingerIncome);
  section.Spending = total(MoneyType::UpgradeDeincome);
  return section;
}

}  // namespace tuft
