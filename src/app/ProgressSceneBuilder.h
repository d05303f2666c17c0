#pragma once
// The progress part of the scene "Game". The scene file holds the interface canvas with the
// balance and the global level's bar, and the global level's and the offline income's objects,
// inactive; this part hands them their tables and settings, clones their reward windows into the
// canvas and wakes them. Reads and checks data/levels/ and data/economy/offline.json before the
// run; builds before the economy part, which links the game controller to these objects.
#include <filesystem>
#include <string>
#include <vector>

#include "game/LevelTable.h"

namespace tuft {

class Scene;

class ProgressSceneBuilder {
 public:
  // The heads-up canvas, from the scene file; the level bar and the windows go into it.
  static constexpr const char* kHudCanvasName = "Hud Canvas";
  // The global level's object, from the scene file, inactive until the tables are in.
  static constexpr const char* kGlobalLevelName = "Global Level";
  static constexpr const char* kOfflineIncomeName = "Offline Income";
  static constexpr const char* kLevelFolder = "levels";
  static constexpr const char* kLevelSettingsFile = "levels/level.json";
  static constexpr const char* kOfflineSettingsFile = "economy/offline.json";

  // False with one line in `error` naming the file, the JSON path and the problem.
  // Every stage of the economy (`stageCount` of them) needs its table of global levels.
  bool Load(const std::filesystem::path& dataDir, std::size_t stageCount, std::string& error);
  // Needs a successful Load.
  void Build(Scene& scene) const;

 private:
  std::vector<LevelTable> tables_;
  std::string levelSettings_;
  std::string offlineSettings_;
  std::filesystem::path levelSettingsFile_;
  std::filesystem::path offlineSettingsFile_;
};

}  // namespace tuft
