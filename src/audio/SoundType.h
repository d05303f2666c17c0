#pragma once
// Every sound of the game, by what it accompanies. The numbers are part of the catalogue's
// meaning; the names are how the catalogue file and the log name a type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldIo.h"

namespace tuft {

enum class SoundType : std::int32_t {
  WindowButtonClick = 0,
  EnableUpgradeClick = 1,
  DisableUpgradeClick = 2,
  LvlUp = 3,
  OpenWindow = 4,
  RainSound = 5,
  IncomeBusterActive = 6,
  IncomeBusterDeactive = 7,
  BombBonus = 8,
  CrossBonus = 9,
  DoubleCrossBonus = 10,
  BigBangBonus = 11,
  CutGrassFinger = 12,
  BirdSound = 13,
  SpawnBonus = 14,
  SawsCollisions = 15,
  SawCollisionWall = 16,
  CutGrassSaw = 17,
  Ambient = 18,
  GrassFallenSaw = 19,
  GrassFallenFinger = 20,
  GrassFallenBomb = 21,
  CutGrassBonusBomb = 22,
  GrowBoostWindowButtonClick = 23,
  OptionsButtonClick = 24,
  LvlUpActivate = 25,
};

inline constexpr int kSoundTypeCount = 26;

// The member's name ("CutGrassFinger"); a value outside the set is written as its number.
std::string SoundTypeName(SoundType type);
// Every member with its name, in number order: the JSON form of the enumeration.
const EnumNames<SoundType>& SoundTypeNames();
// The member of that exact name, or nothing.
std::optional<SoundType> ParseSoundType(std::string_view name);

}  // namespace tuft
