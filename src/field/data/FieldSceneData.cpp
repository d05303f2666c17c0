/*
 * Loads the field, grass, drone and arena files of one folder into a FieldSceneData, checking
 * values as it reads. The readers throw a JsonReadError carrying the path of the bad value;
 * Problems::Try catches it, and how much a Try wraps decides how much of a file is skipped after
 * an error. Load gathers the problems of the four files into one message and replaces the caller's
 * data only if there were none. The arena comes last because its spawn box is checked against the
 * field size and the drone radii.
 */
#include "field/data/FieldSceneData.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/JsonData.h"
#include "engine/physics/Layers.h"

namespace tuft::FieldData {
namespace {

namespace R = JsonData;
using json = nlohmann::json;
using JsonData::kNonNegative;
using JsonData::kPositive;
using JsonReadError = JsonDataError;
constexpr JsonData::NumberRange kAny = JsonData::kAnyNumber;
// With both sides capped, the grid holds at most 1000 x 1000, a million, positions.
constexpr std::int32_t kMaxGridSide = 1000;

// An array of layer names, each a named layer of the project.
LayerMask LayerNames(const json& object, const std::string& path, const char* name) {
  const json& names = R::Array(object, path, name, 1);
  const std::string at = R::Join(path, name);
  LayerMask mask;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const json& entry = names[i];
    // An entry that is not a string becomes -1, so the one test below rejects it together with
    // unknown names.
    const int layer = entry.is_string() ? Layers::NameToLayer(entry.get<std::string>()) : -1;
    if (layer < 0) {
      throw JsonReadError{R::Index(at, i), "expected the name of a physics layer, found " +
                                               R::Describe(entry)};
    }
    // Masks are joined bit by bit, so a layer named twice changes nothing.
    mask = LayerMask(mask.value | LayerMask::Of(layer).value);
  }
  return mask;
}

// Reads one file with every problem of it kept in `all`; false when it had any.
template <class Read>
bool ReadFile(const std::filesystem::path& folder, const char* file,
              std::vector<std::string>& all, Read read) {
  JsonData::Problems problems((folder / file).string());
  json root;
  // A file that cannot be parsed leaves its problem in the list and skips `read`, which therefore
  // gets only a parsed root. Errors inside `read` are its own to catch, through the same
  // `problems`.
  if (problems.Try([&] { root = R::ParseFile(folder / file); })) read(root, problems);
  for (std::string& line : problems.Lines()) all.push_back(std::move(line));
  return problems.Empty();
}

// Throws at the first bad value. Load wraps the whole call in one Try, so this file reports one
// such problem at a time, while the grass and drone files report one per bad entry.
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

// Throws at the first problem, so a bad value anywhere in the entry, its collider or its look
// drops the whole template.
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
    // Equality passes: a modelSize of 0.5 suits a height of 0.5, while 0.4 is refused.
    std::ostringstream what;
    what << "is " << g.modelSize << ", less than the tuft's height " << g.look.height
         << ": a cut blade would still show; make it at least the height";
    throw JsonReadError{R::Join(path, "modelSize"), what.str()};
  }
  return g;
}

std::vector<GrassTemplate> ReadGrasses(const json& root, JsonData::Problems& problems) {
  std::vector<GrassTemplate> grasses;
  // Stays null if the Try below catches an error before the assignment. It points into `root`,
  // which ReadFile keeps alive for the whole read.
  const json* list = nullptr;
  problems.Try([&] {
    R::ExpectObject(root, "$", {"grasses"});
    list = &R::Array(root, "$", "grasses", kGrassKinds, kGrassKinds);
  });
  if (!list) return grasses;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // One Try per entry lets the later ones still be checked. If entry 1 of 0 to 2 is bad, the
    // vector holds entries 0 and 2 and its indexes no longer match the file; that does no harm,
    // since Load then discards everything. The reported path uses the file's index.
    problems.Try([&] { grasses.push_back(ReadGrass((*list)[i], R::Index("$.grasses", i))); });
  }
  return grasses;
}

// Takes the same two keys as the scene-file ReadField for this type, but reports by throwing, so
// that the Try around the drone catches it.
Saw::CollisionSound ReadSound(const json& value, const std::string& path) {
  R::ExpectObject(value, path, {"layers", "type"});
  Saw::CollisionSound sound;
  sound.mask = LayerNames(value, path, "layers");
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
  // The name must be known before its value is looked at; the || stops at an empty optional.
  if (!type || !IsDroneUpgrade(*type)) {
    throw JsonReadError{R::Join(path, "type"),
                        "\"" + typeName + "\" is not a drone upgrade (Drone1 to Drone22)"};
  }
  d.type = *type;
  d.radius = R::Float(value, path, "radius", kPositive);
  d.startDirection = R::Vector2Field(value, path, "startDirection", kAny);
  // Compared with a small length, not exact zero: (0.00005, 0) is refused, while (0.001, 0)
  // passes. Beyond this limit the length does not matter to Saw::Init, which normalises the
  // direction.
  if (d.startDirection.Magnitude() < 1e-4f) {
    throw JsonReadError{R::Join(path, "startDirection"),
                        "is zero: the drone would never move; give it a direction"};
  }
  d.speed = R::Float(value, path, "speed", kPositive);
  const json& sounds = R::Array(value, path, "sounds", 0);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    // There is no Try around a single sound, so the first bad one drops the drone and is the only
    // problem reported for it.
    d.sounds.push_back(ReadSound(sounds[i], R::Index(R::Join(path, "sounds"), i)));
  }
  const std::string lookPath = R::Join(path, "look");
  const json& look = R::Field(value, path, "look");
  R::ExpectObject(look, lookPath, {"color", "teeth", "spin"});
  d.color = R::Colour(look, lookPath, "color");
  d.teeth = R::Integer(look, lookPath, "teeth", 0, 64);
  // Unlike radius and speed, spin may be zero or negative.
  d.spin = R::Float(look, lookPath, "spin", kAny);
  return d;
}

std::vector<std::vector<DroneTemplate>> ReadDrones(const json& root,
                                                   JsonData::Problems& problems) {
  std::vector<std::vector<DroneTemplate>> result;
  const json* stages = nullptr;
  problems.Try([&] {
    R::ExpectObject(root, "$", {"prefabsSetForStages"});
    stages = &R::Array(root, "$", "prefabsSetForStages", 1);
  });
  if (!stages) return result;
  for (std::size_t s = 0; s < stages->size(); ++s) {
    const std::string stagePath = R::Index("$.prefabsSetForStages", s);
    // Fresh for each stage, so that a broken stage does not read the saws of the one before; the
    // null then skips the inner loop.
    const json* saws = nullptr;
    problems.Try([&] {
      R::ExpectObject((*stages)[s], stagePath, {"sawsOnStage"});
      saws = &R::Array((*stages)[s], stagePath, "sawsOnStage", 0);
    });
    std::vector<DroneTemplate> drones;
    for (std::size_t i = 0; saws && i < saws->size(); ++i) {
      problems.Try([&] {
        drones.push_back(ReadDrone((*saws)[i], R::Index(R::Join(stagePath, "sawsOnStage"), i)));
      });
    }
    // Pushed even when empty or broken, so a stage's position here stays its position in the file.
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
  // A size of 0 is allowed, which shrinks the box to a plane, line or point; the walls' thickness
  // and height must be above 0.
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
void CheckSpawnBox(const FieldSceneData& data, JsonData::Problems& problems) {
  // The largest drone of all stages sets the clearance, since the stages share one spawn box.
  // Without drones it stays 0 and the box itself must fit.
  float radius = 0;
  for (const auto& stage : data.stages) {
    for (const DroneTemplate& drone : stage) radius = std::max(radius, drone.radius);
  }
  const Vector2 half = data.ArenaHalfExtents();
  const Vector3& c = data.arena.spawnCenter;
  const Vector3& s = data.arena.spawnSize;
  // The absolute value of the centre picks the nearer wall, and the opposite one is then at least
  // as far. With half.x 10, centre -2, size 6 and radius 1 the reach is 2 + 3 + 1 = 6, which fits.
  // Exactly touching the wall passes, and height is not checked.
  const bool inside = std::abs(c.x) + s.x / 2 + radius <= half.x &&
                      std::abs(c.z) + s.z / 2 + radius <= half.y;
  if (!inside) {
    std::ostringstream what;
    what << "reaches beyond the walls: their inner faces are at x = +-" << half.x
         << " and z = +-" << half.y << ", so with the largest drone radius " << radius
         << " the box may reach x = +-" << half.x - radius << " and z = +-" << half.y - radius;
    problems.Add({"$.spawnBox", what.str()});
  }
}

}  // namespace

// A row of n positions has n - 1 gaps: 11 positions 0.5 apart span 5, so the half is 2.5, and a
// wall margin of 1 puts the wall's inner face 3.5 from the origin. Needs both the field and the
// arena filled in.
Vector2 FieldSceneData::ArenaHalfExtents() const {
  return {static_cast<float>(field.size.x - 1) * field.offset.x / 2 + arena.wallMargin,
          static_cast<float>(field.size.y - 1) * field.offset.y / 2 + arena.wallMargin};
}

// On failure `data` keeps its old contents and `error` gets one line per problem; on success
// `error` is left untouched.
bool FieldSceneData::Load(const std::filesystem::path& dataDir, FieldSceneData& data,
                          std::string& error) {
  const std::filesystem::path folder = dataDir / kFolder;
  FieldSceneData loaded;
  std::vector<std::string> lines;
  bool ok = ReadFile(folder, kFieldFile, lines, [&](const json& root, JsonData::Problems& p) {
    p.Try([&] { loaded.field = ReadField(root); });
  });
  // ReadFile stands before `&& ok` so that it runs even after an earlier file failed; the other
  // way round, the later files' problems would go unreported.
  ok = ReadFile(folder, kGrassesFile, lines,
                [&](const json& root, JsonData::Problems& p) {
                  loaded.grasses = ReadGrasses(root, p);
                }) && ok;
  ok = ReadFile(folder, kDronesFile, lines,
                [&](const json& root, JsonData::Problems& p) {
                  loaded.stages = ReadDrones(root, p);
                }) && ok;
  // The spawn box is checked against the field and the drones, so only once they are sound.
  ok = ReadFile(folder, kArenaFile, lines,
                [&](const json& root, JsonData::Problems& p) {
                  // Here `ok` still tells of the first three files, as it is assigned only after
                  // ReadFile returns. The Try comes first so that the arena's own problems are
                  // reported even when those files failed.
                  if (p.Try([&] { loaded.arena = ReadArena(root); }) && ok) {
                    CheckSpawnBox(loaded, p);
                  }
                }) && ok;
  if (!ok) {
    error.clear();
    for (const std::string& line : lines) error += (error.empty() ? "" : "\n") + line;
    return false;
  }
  data = std::move(loaded);
  return true;
}

}  // namespace tuft::FieldData
