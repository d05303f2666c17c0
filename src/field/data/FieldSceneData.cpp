#include "field/data/FieldSceneData.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "field/data/JsonReader.h"

namespace tuft::FieldData {
namespace {

using json = nlohmann::json;
using R = JsonReader;

constexpr double kHuge = std::numeric_limits<double>::max();
constexpr NumberRange kPositive{0, kHuge, true};
constexpr NumberRange kNonNegative{0, kHuge};
constexpr NumberRange kAny{std::numeric_limits<double>::lowest(), kHuge};
constexpr std::int32_t kMaxGridSide = 1000;

// A problem of one file: the loader puts the file's name in front.
struct FileError {
  const char* file;
  JsonReadError error;
};

template <class Read>
void ReadFile(const std::filesystem::path& folder, const char* file, Read read) {
  try {
    read(R::ParseFile(folder / file));
  } catch (const JsonReadError& error) {
    throw FileError{file, error};
  }
}

FieldSettings ReadField(const json& root) {
  R::ExpectObject(root, "$", {"size", "offset", "sphereSize", "randomAngle",
                              "checkUpdateGrassColor", "ground", "camera"});
  FieldSettings s;
  const json& size = R::Field(root, "$", "size");
  R::ExpectObject(size, "$.size", {"x", "y"});
  s.size.x = R::Integer(size, "$.size", "x", 1, kMaxGridSide);
  s.size.y = R::Integer(size, "$.size", "y", 1, kMaxGridSide);
  s.offset = R::Vector2Field(root, "$", "offset", kPositive);
  s.sphereSize = R::Float(root, "$", "sphereSize", kPositive);
  s.randomAngle = R::Bool(root, "$", "randomAngle");
  s.checkUpdateGrassColor = R::Bool(root, "$", "checkUpdateGrassColor");
  const json& ground = R::Field(root, "$", "ground");
  R::ExpectObject(ground, "$.ground", {"color", "margin"});
  s.groundColor = R::Colour(ground, "$.ground", "color");
  s.groundMargin = R::Float(ground, "$.ground", "margin", kNonNegative);
  const json& camera = R::Field(root, "$", "camera");
  R::ExpectObject(camera, "$.camera", {"height", "margin"});
  s.cameraHeight = R::Float(camera, "$.camera", "height", {1, 90});
  s.cameraMargin = R::Float(camera, "$.camera", "margin", kNonNegative);
  return s;
}

GrassTemplate ReadGrass(const json& value, const std::string& path) {
  R::ExpectObject(value, path, {"name", "timeForGrow", "canCutDelta", "modelSize",
                                "destroyParticleName", "growCurve", "collider", "look"});
  GrassTemplate g;
  g.name = R::Text(value, path, "name");
  g.timeForGrow = R::Number(value, path, "timeForGrow", kPositive);
  g.canCutDelta = R::Float(value, path, "canCutDelta", {0, 1});
  g.modelSize = R::Float(value, path, "modelSize", kPositive);
  g.destroyParticleName = R::Text(value, path, "destroyParticleName");
  g.growCurve = R::Curve(value, path, "growCurve");
  const std::string colliderPath = R::Join(path, "collider");
  const json& collider = R::Field(value, path, "collider");
  R::ExpectObject(collider, colliderPath, {"width", "height", "depth"});
  g.colliderSize = {R::Float(collider, colliderPath, "width", kPositive),
                    R::Float(collider, colliderPath, "height", kPositive),
                    R::Float(collider, colliderPath, "depth", kPositive)};
  const std::string lookPath = R::Join(path, "look");
  const json& look = R::Field(value, path, "look");
  R::ExpectObject(look, lookPath, {"width", "length", "height", "blades", "color"});
  g.look.width = R::Float(look, lookPath, "width", kPositive);
  g.look.length = R::Float(look, lookPath, "length", kPositive);
  g.look.height = R::Float(look, lookPath, "height", kPositive);
  g.look.blades = R::Integer(look, lookPath, "blades", 1, 8);
  g.look.color = R::Colour(look, lookPath, "color");
  // Sunk by less than its height, a cut blade would still show above the ground.
  if (g.modelSize < g.look.height) {
    std::ostringstream what;
    what << "is " << g.modelSize << ", less than the tuft's height " << g.look.height
         << ": a cut blade would still show; make it at least the height";
    throw JsonReadError{R::Join(path, "modelSize"), what.str()};
  }
  return g;
}

std::vector<GrassTemplate> ReadGrasses(const json& root) {
  R::ExpectObject(root, "$", {"grasses"});
  const json& list = R::Array(root, "$", "grasses", kGrassKinds, kGrassKinds);
  std::vector<GrassTemplate> grasses;
  for (std::size_t i = 0; i < list.size(); ++i) {
    grasses.push_back(ReadGrass(list[i], R::Index("$.grasses", i)));
  }
  return grasses;
}

Saw::CollisionSound ReadSound(const json& value, const std::string& path) {
  R::ExpectObject(value, path, {"layers", "type"});
  Saw::CollisionSound sound;
  sound.mask = R::LayerNames(value, path, "layers");
  const std::string name = R::Text(value, path, "type");
  const std::optional<SoundType> type = ParseSoundType(name);
  if (!type) throw JsonReadError{R::Join(path, "type"), "\"" + name + "\" is not a sound type"};
  sound.type = *type;
  return sound;
}

DroneTemplate ReadDrone(const json& value, const std::string& path) {
  R::ExpectObject(value, path, {"type", "radius", "startDirection", "speed", "sounds", "look"});
  DroneTemplate d;
  const std::string typeName = R::Text(value, path, "type");
  const std::optional<UpgradeType> type = UpgradeTypeFromName(typeName);
  if (!type || !IsDroneUpgrade(*type)) {
    throw JsonReadError{R::Join(path, "type"),
                        "\"" + typeName + "\" is not a drone upgrade (Drone1 to Drone22)"};
  }
  d.type = *type;
  d.radius = R::Float(value, path, "radius", kPositive);
  d.startDirection = R::Vector2Field(value, path, "startDirection", kAny);
  if (d.startDirection.Magnitude() < 1e-4f) {
    throw JsonReadError{R::Join(path, "startDirection"),
                        "is zero: the drone would never move; give it a direction"};
  }
  d.speed = R::Float(value, path, "speed", kPositive);
  const json& sounds = R::Array(value, path, "sounds", 0);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    d.sounds.push_back(ReadSound(sounds[i], R::Index(R::Join(path, "sounds"), i)));
  }
  const std::string lookPath = R::Join(path, "look");
  const json& look = R::Field(value, path, "look");
  R::ExpectObject(look, lookPath, {"color", "teeth", "spin"});
  d.color = R::Colour(look, lookPath, "color");
  d.teeth = R::Integer(look, lookPath, "teeth", 0, 64);
  d.spin = R::Float(look, lookPath, "spin", kAny);
  return d;
}

std::vector<std::vector<DroneTemplate>> ReadDrones(const json& root) {
  R::ExpectObject(root, "$", {"prefabsSetForStages"});
  const json& stages = R::Array(root, "$", "prefabsSetForStages", 1);
  std::vector<std::vector<DroneTemplate>> result;
  for (std::size_t s = 0; s < stages.size(); ++s) {
    const std::string stagePath = R::Index("$.prefabsSetForStages", s);
    R::ExpectObject(stages[s], stagePath, {"sawsOnStage"});
    const json& saws = R::Array(stages[s], stagePath, "sawsOnStage", 0);
    std::vector<DroneTemplate> drones;
    for (std::size_t i = 0; i < saws.size(); ++i) {
      drones.push_back(ReadDrone(saws[i], R::Index(R::Join(stagePath, "sawsOnStage"), i)));
    }
    result.push_back(std::move(drones));
  }
  return result;
}

ArenaSettings ReadArena(const json& root) {
  R::ExpectObject(root, "$", {"spawnBox", "walls"});
  ArenaSettings a;
  const json& spawn = R::Field(root, "$", "spawnBox");
  R::ExpectObject(spawn, "$.spawnBox", {"center", "size"});
  a.spawnCenter = R::Vector3Field(spawn, "$.spawnBox", "center", kAny);
  a.spawnSize = R::Vector3Field(spawn, "$.spawnBox", "size", kNonNegative);
  const json& walls = R::Field(root, "$", "walls");
  R::ExpectObject(walls, "$.walls", {"thickness", "height", "margin", "color"});
  a.wallThickness = R::Float(walls, "$.walls", "thickness", kPositive);
  a.wallHeight = R::Float(walls, "$.walls", "height", kPositive);
  a.wallMargin = R::Float(walls, "$.walls", "margin", kNonNegative);
  a.wallColor = R::Colour(walls, "$.walls", "color");
  return a;
}

// Every drone must start clear of the walls, or its first contact is a bounce inside a wall.
void CheckSpawnBox(const FieldSceneData& data) {
  float radius = 0;
  for (const auto& stage : data.stages) {
    for (const DroneTemplate& drone : stage) radius = std::max(radius, drone.radius);
  }
  const Vector2 half = data.ArenaHalfExtents();
  const Vector3& c = data.arena.spawnCenter;
  const Vector3& s = data.arena.spawnSize;
  const bool inside = std::abs(c.x) + s.x / 2 + radius <= half.x &&
                      std::abs(c.z) + s.z / 2 + radius <= half.y;
  if (!inside) {
    std::ostringstream what;
    what << "reaches beyond the walls: their inner faces are at x = +-" << half.x
         << " and z = +-" << half.y << ", so with the largest drone radius " << radius
         << " the box may reach x = +-" << half.x - radius << " and z = +-" << half.y - radius;
    throw FileError{FieldSceneData::kArenaFile, {"$.spawnBox", what.str()}};
  }
}

}  // namespace

Vector2 FieldSceneData::ArenaHalfExtents() const {
  return {static_cast<float>(field.size.x - 1) * field.offset.x / 2 + arena.wallMargin,
          static_cast<float>(field.size.y - 1) * field.offset.y / 2 + arena.wallMargin};
}

bool FieldSceneData::Load(const std::filesystem::path& dataDir, FieldSceneData& data,
                          std::string& error) {
  const std::filesystem::path folder = dataDir / kFolder;
  FieldSceneData loaded;
  try {
    ReadFile(folder, kFieldFile, [&](const json& root) { loaded.field = ReadField(root); });
    ReadFile(folder, kGrassesFile, [&](const json& root) { loaded.grasses = ReadGrasses(root); });
    ReadFile(folder, kDronesFile, [&](const json& root) { loaded.stages = ReadDrones(root); });
    ReadFile(folder, kArenaFile, [&](const json& root) { loaded.arena = ReadArena(root); });
    CheckSpawnBox(loaded);
  } catch (const FileError& failure) {
    const std::string& path = failure.error.path;
    error = (folder / failure.file).string() + ": " + (path.empty() ? "" : path + " ") +
            failure.error.what;
    return false;
  }
  data = std::move(loaded);
  return true;
}

}  // namespace tuft::FieldData
