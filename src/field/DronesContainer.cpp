/*
 * Spawns drones from the stage templates and keeps a reference to each in one list, searched by
 * type. CreateDrone refuses a type that the search already finds, and SetDroneParameters uses the
 * same search to choose between re-tuning and creating. ClearAll empties the list, after which any
 * type can be created again.
 */
#include "field/DronesContainer.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "field/Saw.h"
#include "field/SawPrefabsSettings.h"

namespace tuft {

// References whose drone is gone are passed over, so a drone destroyed elsewhere does not block a
// new one of its type.
Saw* DronesContainer::Drone(UpgradeType type) const {
  for (const Ref<Saw>& ref : drones_) {
    if (Saw* saw = ref.Get(); saw && saw->type == type) return saw;
  }
  return nullptr;
}

Saw* DronesContainer::CreateDrone(UpgradeType type, double speed, std::int32_t stageIndex) {
  const std::string name(UpgradeTypeName(type));
  if (Drone(type)) {
    Log::Warning("[DronesContainer - CreateDrone] Drone prefab " + name + " already create.");
    return nullptr;
  }
  const Saw* prefab = dronesPrefabs ? dronesPrefabs->Find(type, stageIndex) : nullptr;
  if (!prefab) {
    Log::Error("[DronesContainer - CreateDrone] Drone prefab " + name + " not found.");
    return nullptr;
  }
  Saw* drone = Instantiate(*prefab, &transform());
  drone->transform().SetPosition(NewSawPosition());
  drone->Init(speed);
  drones_.emplace_back(drone);
  return drone;
}

void DronesContainer::SetDroneParameters(UpgradeType type, double value, bool create) {
  if (Saw* drone = Drone(type)) {
    drone->Init(value);
  } else if (create) {
    // A drone made on this path uses stage index 0; call CreateDrone directly to choose another.
    CreateDrone(type, value, 0);
  } else {
    Log::Error("[DronesContainer - SetDroneParameters] Drone " + std::string(UpgradeTypeName(type)) +
               " not created.");
  }
}

// The drones stop and leave the world now; their objects go at the end of the frame.
void DronesContainer::ClearAll() {
  for (const Ref<Saw>& ref : drones_) {
    if (Saw* saw = ref.Get()) {
      saw->gameObject().SetActive(false);
      Destroy(&saw->gameObject());
    }
  }
  drones_.clear();
}

Vector3 DronesContainer::NewSawPosition() {
  Random& random = Random::Shared();
  // Separate statements fix the order of the draws, which C++ leaves open for function arguments.
  // With spawnSize.x of 4, a draw of 0.75 lands 1 unit to the positive side of the centre.
  const float r1 = random.Value();
  const float r2 = random.Value();
  const float r3 = random.Value();
  return spawnOffset + Vector3(spawnSize.x * (r1 - 0.5f), spawnSize.y * (r2 - 0.5f),
                               spawnSize.z * (r3 - 0.5f));
}

TUFT_FIELDS(DronesContainer, Component) {
  fields.Field("spawnOffset", &DronesContainer::spawnOffset).Unit("world units, centre of the spawn box");
  fields.Field("spawnSize", &DronesContainer::spawnSize).Unit("world units, full extents");
}

}  // namespace tuft
