#pragma once
// How an upgrade's button looks from a given level on, and which button template the upgrade
// panel creates for it. Entries are kept sorted by startUseLevel when edited; the game never
// reorders them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tuft {

class Sprite;

struct LevelVisualData {
  std::int32_t startUseLevel = 0;
  std::string name;
  std::string levelFormat = "Level {0}";
  std::shared_ptr<Sprite> upgradeSprite;
  std::string descriptionFormat;
  std::string priceFormat = "${0}";
  bool interactive = true;
  bool useAbbreviateNumber = false;

  // "Level {0}" with startUseLevel: the caption under which the designer's tool lists it.
  std::string LabelName() const;
};

struct UpgradeVisualData {
  std::vector<LevelVisualData> LevelsSettings;
  Ref<GameObject> buttonPrefab;  // the upgrade button template; may be none

  // The entry for an upgrade level: the latest entry starting at or below it (earliest among
  // equals), else the earliest-starting one; null when there are none.
  const LevelVisualData* operator[](std::int32_t index) const;
  // The designer tool's re-sort after an edit: stable, ascending by startUseLevel.
  void SortLevels();
};

}  // namespace tuft
