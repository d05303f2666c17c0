/*
 * Converts enumerators to names and back through one name array per enumeration, so both
 * directions share the same spelling. NameAt and FromName do the work, and the public functions
 * only choose the array.
 */
#include <array>

#include "model/MoneyTransactionType.h"
#include "model/UpgradeCostType.h"
#include "model/UpgradeObjectType.h"

namespace tuft {
namespace {

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t index) {
  // An out-of-range number, such as 8 for a transaction type, gives an empty view instead of
  // reading past the array.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return names[static_cast<std::size_t>(index)];
}

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    // The match is exact, so "money" does not find "Money" and yields nullopt.
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// A name's position is its enumerator's value, so reordering an array without its enumeration
// would change what names mean.
constexpr std::array<std::string_view, 3> kObjectTypes = {"Grass", "Drone", "Shop"};
constexpr std::array<std::string_view, 3> kCostTypes = {"Money", "Level", "Other"};
constexpr std::array<std::string_view, 8> kTransactionTypes = {
    "UpgradeExpense",     "LevelIncome", "FingerIncome", "BombIncome", "DroneIncome",
    "FlyingBusterIncome", "MoneyCheat",  "OfflineIncome"};

}  // namespace

std::string_view UpgradeObjectTypeName(UpgradeObjectType type) {
  return NameAt(kObjectTypes, static_cast<std::int32_t>(type));
}
std::optional<UpgradeObjectType> UpgradeObjectTypeFromName(std::string_view name) {
  return FromName<UpgradeObjectType>(kObjectTypes, name);
}
std::string_view UpgradeCostTypeName(UpgradeCostType type) {
  return NameAt(kCostTypes, static_cast<std::int32_t>(type));
}
std::optional<UpgradeCostType> UpgradeCostTypeFromName(std::string_view name) {
  return FromName<UpgradeCostType>(kCostTypes, name);
}
std::string_view MoneyTransactionTypeName(MoneyTransactionType type) {
  return NameAt(kTransactionTypes, static_cast<std::int32_t>(type));
}

}  // namespace tuft
