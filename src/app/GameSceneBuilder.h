#pragma once
// The economy part of the scene "Game": reads data/economy/ once before the run. The scene file
// holds the money store ("Money", kept under "Balance", batched writes while income streams in),
// the game controller linked to the field, the drones' container, the balance, the global level,
// the offline income, the upgrade panel and its cheat buttons, and the time tracker that records
// the moment of every quit; the store and the controller wait inactive. Once every other part is
// built this gives the controller the upgrades, the stages and the grass templates, links it to
// the parts the program builds (the grow booster, the bonus drops, the rating window) and wakes
// the two. It
// also adds the "game" section of the automation dump. Whether the offline income pays the full
// rate or the OfflineIncome upgrade's share comes from data/economy/offline.json
// ("fullOfflineIncome"). `--cheats` turns on the controller's cheat buttons; `--drones N` buys
// levels 1 of Drone1 ... DroneN for free on the first frame, as a cheat.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/DumpSections.h"
#include "game/EconomyData.h"

namespace tuft {

class Grass;

class GameSceneBuilder {
 public:
  static constexpr const char* kMoneyName = "Money";
  static constexpr const char* kControllerName = "GameController";

  GameSceneBuilder() = default;
  ~GameSceneBuilder();
  GameSceneBuilder(const GameSceneBuilder&) = delete;
  GameSceneBuilder& operator=(const GameSceneBuilder&) = delete;

  // `grassKinds` is the number of grass templates the field offers: an upgrade that switches to
  // a kind beyond them is refused here. False with one line in `error`.
  bool Load(const std::filesystem::path& dataDir, std::size_t grassKinds, std::string& error);
  // Needs a successful Load and every other part of the scene already built; a missing scene
  // object is logged.
  void Build(const std::vector<Ref<Grass>>& plants, bool cheats, int debugDrones);

  const EconomyData& Data() const { return data_; }

 private:
  EconomyData data_;
  bool fullOfflineIncome_ = true;
  DumpSections::Token dumpToken_ = 0;
};

}  // namespace tuft
