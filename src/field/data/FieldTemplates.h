#pragma once
// Turns the field's designer data into template objects (objects of no loaded scene, which the
// field and the drones container clone): blades with their trigger and tuft, drones with their
// body, sphere and saw disc, and the drone templates asset. Needs a current engine and the
// field's layers (FieldLayers::Install).
#include <memory>

#include "field/data/FieldSceneData.h"

namespace tuft {

class Grass;
class Saw;
class SawPrefabsSettings;

namespace FieldData {

// Sorting orders within the field's render band: the saws above the tufts (the scene file puts
// the ground below them and the walls above).
inline constexpr int kTuftOrder = 0;
inline constexpr int kSawOrder = 10;

class FieldTemplates {
 public:
  // The blade model stands along its local z axis (the root is turned -90 degrees about x), so
  // the field's random turn about z spins it about the world's vertical.
  static Grass* BuildGrass(const GrassTemplate& data);
  // A drone that rides on the plane it is spawned at.
  static Saw* BuildDrone(const DroneTemplate& data);
  static std::shared_ptr<SawPrefabsSettings> BuildDronePrefabs(
      const std::vector<std::vector<DroneTemplate>>& stages);
};

}  // namespace FieldData
}  // namespace tuft
