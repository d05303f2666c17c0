/*
 * Maps upgrades to their names and drone numbers and back. A name's position in one table is its
 * enumerator's number, so lookups in both directions and the list for JSON read the same array.
 */
#include "model/UpgradeType.h"

#include <array>

namespace tuft {
namespace {

// The order must follow the enumerator numbers: "Drone10" stands at index 13 because Drone10 = 13.
// A swapped pair would still compile but would exchange two upgrades' names.
constexpr std::array<std::string_view, kUpgradeTypeCount> kNames = {
    "SpeedGrow", "GrassCost", "Drone1",  "Drone2",  "Drone3",  "Drone4",        "Drone5",
    "Drone6",    "Drone7",    "Drone8",  "Drone9",  "OfflineIncome", "Restart", "Drone10",
    "NoAds",     "Drone11",   "Drone12", "Drone13", "Drone14", "Drone15",       "Drone16",
    "Drone17",   "Drone18",   "Drone19", "Drone20", "Drone21", "Drone22",       "SpeedGrow2",
    "SpeedGrow3", "SpeedGrow4"};

}  // namespace

std::string_view UpgradeTypeName(UpgradeType type) {
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= kUpgradeTypeCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}

const EnumNames<UpgradeType>& UpgradeTypeNames() {
  static const EnumNames<UpgradeType> names = [] {
    EnumNames<UpgradeType> all;
    for (std::size_t i = 0; i < kNames.size(); ++i) all.emplace_back(kNames[i], static_cast<UpgradeType>(i));
    return all;
  }();
  return names;
}

std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<UpgradeType>(i);
  }
  return std::nullopt;
}

bool IsDroneUpgrade(UpgradeType type) {
  const auto index = static_cast<std::int32_t>(type);
  // Three runs hold the drones: 2 to 10 are Drone1 to Drone9, 13 is Drone10, and 15 to 26 are
  // Drone11 to Drone22.
  return (index >= 2 && index <= 10) || index == 13 || (index >= 15 && index <= 26);
}

std::optional<UpgradeType> DroneUpgrade(int number) {
  if (number < 1 || number > kDroneUpgradeCount) return std::nullopt;
  if (number <= 9) return static_cast<UpgradeType>(number + 1);
  if (number == 10) return UpgradeType::Drone10;
  // Drones from 11 on sit four above their number: 11 gives 15 and 22 gives 26.
  return static_cast<UpgradeType>(number + 4);
}

}  // namespace tuft
