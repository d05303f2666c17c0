#pragma once
// The kind of every change of the balance made through the game controller.
#include <cstdint>
#include <string_view>

namespace tuft {

enum class MoneyTransactionType : std::int32_t {
  UpgradeExpense = 0,
  LevelIncome = 1,
  FingerIncome = 2,
  BombIncome = 3,
  DroneIncome = 4,
  FlyingBusterIncome = 5,
  MoneyCheat = 6,
  OfflineIncome = 7,
};

// The member name; "" outside the enumeration.
std::string_view MoneyTransactionTypeName(MoneyTransactionType type);

}  // namespace tuft
