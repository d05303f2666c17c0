#pragma once
// Creates, re-tunes and removes the drones for the game controller: at most one drone per drone
// upgrade, each a child of this object, spawned at a random point of the spawn box. Problems are
// logged ("[DronesContainer - CreateDrone] ...") and change nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/UpgradeType.h"

namespace tuft {

class Saw;
class SawPrefabsSettings;

class DronesContainer : public Component {
  TUFT_COMPONENT(DronesContainer)
 public:
  DronesContainer() { UseFrameHooks(0); }

  // ---- Designer data.
  std::shared_ptr<const SawPrefabsSettings> dronesPrefabs;
  Vector3 spawnOffset;  // centre of the spawn box, world space
  Vector3 spawnSize;    // full extents of the spawn box

  // A new drone of that type moving at `speed`, or null when one exists (warning) or the stage
  // has no template for it (error).
  Saw* CreateDrone(UpgradeType type, double speed = 1.0, std::int32_t stageIndex = 0);
  // The drone's new speed (its heading stays); creates it when missing and `create` is set.
  void SetDroneParameters(UpgradeType type, double value, bool create = true);
  // Removes every drone at once.
  void ClearAll();
  // A uniform random point of the spawn box.
  Vector3 NewSawPosition();

  // The drone of that type, or null.
  Saw* Drone(UpgradeType type) const;
  const std::vector<Ref<Saw>>& Drones() const { return drones_; }

 private:
  std::vector<Ref<Saw>> drones_;
};

}  // namespace tuft
