#pragma once
// The field's designer data, read from data/field/: the grid and the touch (field.json), the four
// grass kinds (grasses.json), the drone templates of every stage (drones.json) and the arena
// round the field, its walls and the drones' spawn box (arena.json). Loading checks every value;
// every problem of every file is one line naming the file, the JSON path and what is wrong, and
// nothing is loaded. The field's physics layers must be installed first (FieldLayers::Install), since the
// drones' sounds name layers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "field/GrassField.h"
#include "field/Saw.h"
#include "model/UpgradeType.h"

namespace tuft::FieldData {

inline constexpr int kGrassKinds = 4;

struct FieldSettings {
  GrassField::GridSize size;
  Vector2 offset;  // spacing along world x and world z
  float sphereSize = 1;
  bool randomAngle = false;
  bool checkUpdateGrassColor = false;
  Color groundColor;
  float groundMargin = 0;    // ground shown beyond the walls, world units
  float cameraHeight = 20;   // above the ground
  float cameraMargin = 0;    // world units kept free round the arena on screen
};

// How a blade looks: a tuft of `blades` blades, `width` across and `length` up the screen, that
// stands `height` above the ground when grown.
struct TuftLook {
  float width = 0.5f;
  float length = 0.5f;
  float height = 0.8f;
  std::int32_t blades = 3;
  Color color;
};

struct GrassTemplate {
  std::string name;
  double timeForGrow = 10;
  float canCutDelta = 0.5f;
  float modelSize = 1.172366f;
  std::string destroyParticleName;
  AnimationCurve growCurve;
  Vector3 colliderSize;  // width (x), height (y), depth (z), standing on the ground
  TuftLook look;
};

struct DroneTemplate {
  UpgradeType type = UpgradeType::Drone1;
  float radius = 0.5f;
  Vector2 startDirection;
  float speed = 5;
  std::vector<Saw::CollisionSound> sounds;
  Color color;
  std::int32_t teeth = 12;
  float spin = 360;  // degrees per second
};

struct ArenaSettings {
  Vector3 spawnCenter;
  Vector3 spawnSize;
  float wallThickness = 1;
  float wallHeight = 2;
  float wallMargin = 0.5f;  // from the outermost blades to the walls' inner faces
  Color wallColor;
};

struct FieldSceneData {
  static constexpr const char* kFolder = "field";
  static constexpr const char* kFieldFile = "field.json";
  static constexpr const char* kGrassesFile = "grasses.json";
  static constexpr const char* kDronesFile = "drones.json";
  static constexpr const char* kArenaFile = "arena.json";

  FieldSettings field;
  std::vector<GrassTemplate> grasses;             // kGrassKinds of them
  std::vector<std::vector<DroneTemplate>> stages;  // the drone templates of each stage
  ArenaSettings arena;

  // The inner box of the walls, centred on the world origin: half its width and depth.
  Vector2 ArenaHalfExtents() const;

  // Reads dataDir/field/*.json; false with `error` set, and `data` untouched, on a problem.
  static bool Load(const std::filesystem::path& dataDir, FieldSceneData& data, std::string& error);
};

}  // namespace tuft::FieldData
