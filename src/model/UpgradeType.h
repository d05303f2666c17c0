#pragma once
// Every upgrade of the game. The member names are part of the saved format (an upgrade's level
// is stored under its name followed by "Level"), so they are spelled exactly and never renamed;
// the numbers are not grouped by kind.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/FieldIo.h"

namespace tuft {

enum class UpgradeType : std::int32_t {
  SpeedGrow = 0,
  GrassCost = 1,
  Drone1 = 2,
  Drone2 = 3,
  Drone3 = 4,
  Drone4 = 5,
  Drone5 = 6,
  Drone6 = 7,
  Drone7 = 8,
  Drone8 = 9,
  Drone9 = 10,
  OfflineIncome = 11,
  Restart = 12,
  Drone10 = 13,
  NoAds = 14,
  Drone11 = 15,
  Drone12 = 16,
  Drone13 = 17,
  Drone14 = 18,
  Drone15 = 19,
  Drone16 = 20,
  Drone17 = 21,
  Drone18 = 22,
  Drone19 = 23,
  Drone20 = 24,
  Drone21 = 25,
  Drone22 = 26,
  SpeedGrow2 = 27,
  SpeedGrow3 = 28,
  SpeedGrow4 = 29,
};

inline constexpr int kUpgradeTypeCount = 30;
inline constexpr int kDroneUpgradeCount = 22;

// The member name ("Drone3"); "" for a value outside the enumeration.
std::string_view UpgradeTypeName(UpgradeType type);
// The member of that exact name.
std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name);
// Every member with its name, in number order: the JSON form of the enumeration.
const EnumNames<UpgradeType>& UpgradeTypeNames();
// Drone1 ... Drone22.
bool IsDroneUpgrade(UpgradeType type);
// The upgrade of drone `number` (1 ... 22); nothing outside that range.
std::optional<UpgradeType> DroneUpgrade(int number);

}  // namespace tuft
