#pragma once
// What an upgrade acts on. Grass upgrades are restored at start from their saved level; Drone
// upgrades own a drone while at level 1 or more; Shop upgrades are sold through the store.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tuft {

enum class UpgradeObjectType : std::int32_t { Grass = 0, Drone = 1, Shop = 2 };

std::string_view UpgradeObjectTypeName(UpgradeObjectType type);
std::optional<UpgradeObjectType> UpgradeObjectTypeFromName(std::string_view name);

}  // namespace tuft
