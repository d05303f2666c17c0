#pragma once
// How the `cost` entry of an upgrade at its current level is read: a price in money (spent on
// purchase), a required global level (nothing spent), or something else (nothing spent, the
// button follows neither the balance nor the level).
#include <cstdint>
#include <optional>
#include <string_view>

namespace tuft {

enum class UpgradeCostType : std::int32_t { Money = 0, Level = 1, Other = 2 };

std::string_view UpgradeCostTypeName(UpgradeCostType type);
std::optional<UpgradeCostType> UpgradeCostTypeFromName(std::string_view name);

}  // namespace tuft
