/*
 * Maps each money kind to the fixed text that the run's JSON uses for it.
 */
#include "game/tools/MoneyType.h"

namespace tuft {

std::string_view MoneyTypeName(MoneyType type) {
  switch (type) {
    case MoneyType::Level:
      return "Level";
    case MoneyType::GrassIncome:
      return "GrassIncome";
    case MoneyType::FingerIncome:
      return "FingerIncome";
    case MoneyType::UpgradeDeincome:
      return "UpgradeDeincome";
  }
  // Reached only by a number cast to the type.
  return "";
}

}  // namespace tuft
