/*
 * Maps sound types to text and back through one table in which a name's position is its type's
 * number. Writing a name indexes the table, while parsing and the name list walk it, so they agree
 * only while its order follows the enumeration.
 */
#include "audio/SoundType.h"

#include <array>

namespace tuft {
namespace {

// Entry i belongs to the member numbered i: SawsCollisions is 15, so it stands sixteenth. A list
// one name short still compiles and leaves an empty last name.
constexpr std::array<std::string_view, kSoundTypeCount> kNames = {
    "WindowButtonClick",   "EnableUpgradeClick", "DisableUpgradeClick",
    "LvlUp",               "OpenWindow",         "RainSound",
    "IncomeBusterActive",  "IncomeBusterDeactive", "BombBonus",
    "CrossBonus",          "DoubleCrossBonus",   "BigBangBonus",
    "CutGrassFinger",      "BirdSound",          "SpawnBonus",
    "SawsCollisions",      "SawCollisionWall",   "CutGrassSaw",
    "Ambient",             "GrassFallenSaw",     "GrassFallenFinger",
    "GrassFallenBomb",     "CutGrassBonusBomb",  "GrowBoostWindowButtonClick",
    "OptionsButtonClick",  "LvlUpActivate",
};

}  // namespace

std::string SoundTypeName(SoundType type) {
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= kSoundTypeCount) return std::to_string(index);
  return std::string(kNames[static_cast<std::size_t>(index)]);
}

const EnumNames<SoundType>& SoundTypeNames() {
  static const EnumNames<SoundType> names = [] {
    EnumNames<SoundType> all;
    for (std::size_t i = 0; i < kNames.size(); ++i) all.emplace_back(kNames[i], static_cast<SoundType>(i));
    return all;
  }();
  return names;
}

std::optional<SoundType> ParseSoundType(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<SoundType>(i);
  }
  return std::nullopt;
}

}  // namespace tuft
