#pragma once
// The economy part of the scene "Game": reads data/economy/ once before the run, then adds the
// money store ("Money", kept under "Balance", batched writes while income streams in) and the
// game controller linked to the field, the drones' container, the grass templates and, when the
// scene has them, the global level and the offline income. It also adds the "game" section of
// the automation dump, and the time tracker that records the moment of every quit. Whether the
// offline income pays the full rate or the OfflineIncome upgrade's share comes from
// data/economy/offline.json ("fullOfflineIncome"). `--cheats` turns on the controller's cheat
// buttons; `--drones N` buys levels 1 of Drone1 ... DroneN for free on the first frame, as a
// cheat.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/DumpSections.h"
#include "game/EconomyData.h"

namespace tuft {

class Grass;
class Scene;

class GameSceneBuilder {
 public:
  static constexpr const char* kMoneyKey = "Balance";
  static constexpr const char* kCheatsCanvasName = "Cheats Canvas";

  GameSceneBuilder() = default;
  ~GameSceneBuilder();
  GameSceneBuilder(const GameSceneBuilder&) = delete;
  GameSceneBuilder& operator=(const GameSceneBuilder&) = delete;

  // `grassKinds` is the number of grass templates the field offers: an upgrade that switches to
  // a kind beyond them is refused here. False with one line in `error`.
  bool Load(const std::filesystem::path& dataDir, std::size_t grassKinds, std::string& error);
  // Needs a successful Load and the field part of the scene already built.
  void Build(Scene& scene, const std::vector<Ref<Grass>>& plants, bool cheats, int debugDrones);

  const EconomyData& Data() const { return data_; }

 private:
  EconomyData data_;
  bool fullOfflineIncome_ = true;
  DumpSections::Token dumpToken_ = 0;
};

}  // namespace tuft
