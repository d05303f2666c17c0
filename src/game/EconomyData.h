#pragma once
// The shipped economy, read from data/economy/: every upgrade's values and costs
// (upgrades.json), with the look of its button at each level and that look's picture, and the
// stages with their colouring and income multiplier (stages.json). Loading checks the invariants
// the game controller relies on: each upgrade at most once, `values` and `cost` of equal,
// non-zero length, a `Restart` upgrade, a stage for every reachable `Restart` level, drone
// upgrades acting on drones, every named picture readable. A problem is one line:
// "<file>: <JSON path> <what is wrong>".
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/StageSettings.h"
#include "model/UpgradeData.h"

namespace tuft {

struct EconomyData {
  static constexpr const char* kFolder = "economy";
  static constexpr const char* kUpgradesFile = "upgrades.json";
  static constexpr const char* kStagesFile = "stages.json";

  std::vector<std::shared_ptr<UpgradeData>> upgrades;
  std::vector<StageSettings> stages;

  // Reads both files; `out` is untouched on failure.
  static bool Load(const std::filesystem::path& dataDir, EconomyData& out, std::string& error);
  // The upgrade list of upgrades.json; `error` gets "<path> <problem>" (no file name). The
  // pictures named by "upgradeSprite" are read from `dataDir` (the working folder when empty).
  static bool ReadUpgrades(const nlohmann::json& root,
                           std::vector<std::shared_ptr<UpgradeData>>& out, std::string& error,
                           const std::filesystem::path& dataDir = {});
};

}  // namespace tuft
