/*
 * Picks the button look for an upgrade level in one pass over the entries, so the lookup does not
 * need them sorted.
 */
#include "model/UpgradeVisualData.h"

#include <algorithm>


namespace tuft {

std::string LevelVisualData::LabelName() const {
  return "Level " + std::to_string(startUseLevel);
}

const LevelVisualData* UpgradeVisualData::operator[](std::int32_t index) const {
  const LevelVisualData* best = nullptr;
  const LevelVisualData* lowest = nullptr;
  for (const LevelVisualData& entry : LevelsSettings) {
    if (!lowest || entry.startUseLevel < lowest->startUseLevel) lowest = &entry;
    // With starts 5, 1 and 10, index 7 picks 5, while index 0 finds no best and falls back to 1.
    // The strict comparison keeps the first of equal starts.
    if (entry.startUseLevel <= index && (!best || entry.startUseLevel > best->startUseLevel)) {
      best = &entry;
    }
  }
  return best ? best : lowest;
}

void UpgradeVisualData::SortLevels() {
  std::stable_sort(LevelsSettings.begin(), LevelsSettings.end(),
                   [](const LevelVisualData& a, const LevelVisualData& b) {
                     return a.startUseLevel < b.startUseLevel;
                   });
}

}  // namespace tuft
