#pragma once
// Kinds of money a field's record can total, and one total of a kind. The bot's records keep a
// list of such totals beside every level they log; nothing in the game fills it yet, so the
// sections read from it stay at 0 until a caller does.
#include <cstdint>
#include <string_view>

namespace tuft {

enum class MoneyType : std::int32_t {
  Level = 0,
  GrassIncome = 1,
  FingerIncome = 2,
  UpgradeDeincome = 3,
};

// The member name; "" outside the enumeration.
std::string_view MoneyTypeName(MoneyType type);

struct MoneyTypeValue {
  MoneyType type = MoneyType::Level;
  double value = 0;
};

}  // namespace tuft
