/*
 * Loads the field's data and applies it to objects the scene already holds. Load checks the data
 * and builds the grass and drone templates from it; Configure then looks up the scene's objects by
 * name and sets up camera, ground, walls, particle controller, grass field and drone container.
 * Both halves share the loaded data, so Load must succeed first. An object that is not found is
 * skipped and the rest are still configured.
 */
#include "app/FieldSceneBuilder.h"

#include <cassert>

#include "app/FieldCameraFit.h"
#include "app/SceneBuilder.h"
#include "app/SceneLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "field/DronesContainer.h"
#include "field/FieldLayers.h"
#include "field/Grass.h"
#include "field/GrassField.h"
#include "field/GrassFieldParticleController.h"
#include "field/Saw.h"
#include "field/SawPrefabsSettings.h"
#include "field/data/FieldTemplates.h"
#include "utilities/particles/ParticleEffectsControllerData.h"

namespace tuft {
namespace {
constexpr std::string_view kPart = "FieldSceneBuilder - Configure";
}  // namespace

using FieldData::FieldTemplates;

// Reads both data sets before judging either, so one run can report problems from both. The
// cross-check of grass against particles runs only when both were read.
bool FieldSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  if (!FieldLayers::Install()) {
    error = "The field's physics layers cannot be named: every layer from 8 on is taken.";
    return false;
  }
  FieldData::FieldSceneData data;
  std::string fieldError;
  const bool field = FieldData::FieldSceneData::Load(dataDir, data, fieldError);
  std::string particleError;
  auto particles = Utilities::Particles::ParticleEffectsControllerData::Load(
      dataDir / kParticleCatalogue, dataDir / kParticleTemplates, particleError);
  std::string problems = field ? "" : fieldError;
  if (!particles) problems += (problems.empty() ? "" : "\n") + particleError;
  // A blade whose burst is not in the catalogue would log an error at every cut.
  for (std::size_t i = 0; field && particles && i < data.grasses.size(); ++i) {
    const std::string& name = data.grasses[i].destroyParticleName;
    if (particles->Find(name)) continue;
    problems += std::string(problems.empty() ? "" : "\n") +
                (dataDir / FieldData::FieldSceneData::kFolder /
                 FieldData::FieldSceneData::kGrassesFile)
                    .string() +
                ": $.grasses[" + std::to_string(i) + "].destroyParticleName names the particle "
                "effect \"" + name + "\", which " + kParticleCatalogue + " does not list";
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }

  // Members change only from here on, so a load that failed above leaves the earlier data and
  // templates in place.
  data_ = std::move(data);
  particles_ = std::move(particles);
  plants_.clear();
  for (const FieldData::GrassTemplate& grass : data_.grasses) {
    plants_.emplace_back(FieldTemplates::BuildGrass(grass));
  }
  drones_ = FieldTemplates::BuildDronePrefabs(data_.stages);
  return true;
}

void FieldSceneBuilder::Configure() const {
  assert(drones_ && "FieldSceneBuilder::Configure needs a successful Load");
  ConfigureCamera();
  ConfigureGround();
  ConfigureWalls();

  if (auto* particles =
          SceneComponent<GrassFieldParticleController>("GrassFieldParticleController", kPart)) {
    particles->data = particles_;
  }

  // Placed so that the grid, whose centre lies at -offset from the field's origin, is centred on
  // the world's.
  const FieldData::FieldSettings& s = data_.field;
  if (auto* field = SceneComponent<GrassField>("GrassField", kPart)) {
    field->transform().SetPosition({s.offset.x, 0, s.offset.y});
    field->size = s.size;
    field->offset = s.offset;
    field->randomAngle = s.randomAngle;
    field->sphereSize = s.sphereSize;
    field->CheckUpdateGrassColor = s.checkUpdateGrassColor;
  }

  if (auto* container = SceneComponent<DronesContainer>("DronesContainer", kPart)) {
    container->dronesPrefabs = drones_;
    container->spawnOffset = data_.arena.spawnCenter;
    container->spawnSize = data_.arena.spawnSize;
  }
}

void FieldSceneBuilder::ConfigureCamera() const {
  auto* camera = SceneComponent<Camera>(SceneBuilder::kCameraName, kPart);
  auto* fit = camera ? SceneComponent<FieldCameraFit>(SceneBuilder::kCameraName, kPart) : nullptr;
  if (!fit) return;
  Vector3 position = camera->transform().Position();
  // Set before the fit, which moves the camera in x and z but keeps this height.
  position.y = data_.field.cameraHeight;
  camera->transform().SetPosition(position);
  // Twice the height puts the ground at y = 0 halfway to the far plane: a camera at 10 sees down
  // to -10.
  camera->SetFarClipPlane(data_.field.cameraHeight * 2);
  const Vector2 arena = data_.ArenaHalfExtents();
  // The view must take in the walls and the ground beyond them. With an arena half extent of 5,
  // walls 0.5 thick and a ground margin of 1, the rim is 1.5 and the half extent to fit is 6.5.
  const float rim = data_.arena.wallThickness + data_.field.groundMargin;
  fit->halfExtents = {arena.x + rim, arena.y + rim};
  fit->margin = data_.field.cameraMargin;
  fit->Fit();
}

void FieldSceneBuilder::ConfigureGround() const {
  auto* look = SceneComponent<ShapeRenderer>("Ground", kPart);
  if (!look) return;
  const Vector2 arena = data_.ArenaHalfExtents();
  // The same rim as in ConfigureCamera; if they differed, the camera would be fitted to another
  // size than the ground has.
  const float rim = data_.arena.wallThickness + data_.field.groundMargin;
  look->SetSize({(arena.x + rim) * 2, (arena.y + rim) * 2});
  look->SetSharedMaterial(Material::Create(data_.field.groundColor, "Ground"));
}

// Places each wall outside the arena, its inner face on the arena's edge. With a half extent of 5
// and a thickness of 1, the west wall is centred at -5.5 and spans -6 to -5.
void FieldSceneBuilder::ConfigureWalls() const {
  const Vector2 inner = data_.ArenaHalfExtents();
  const FieldData::ArenaSettings& a = data_.arena;
  const float t = a.wallThickness;
  // Half the height as centre makes the walls stand on y = 0.
  const float y = a.wallHeight / 2;
  struct WallPlace {
    const char* name;
    Vector3 center;
    Vector3 size;
  };
  // The long walls run past the corners so the arena is closed.
  const WallPlace walls[] = {
      {"Wall West", {-inner.x - t / 2, y, 0}, {t, a.wallHeight, (inner.y + t) * 2}},
      {"Wall East", {inner.x + t / 2, y, 0}, {t, a.wallHeight, (inner.y + t) * 2}},
      {"Wall South", {0, y, -inner.y - t / 2}, {inner.x * 2, a.wallHeight, t}},
      {"Wall North", {0, y, inner.y + t / 2}, {inner.x * 2, a.wallHeight, t}},
  };
  const std::shared_ptr<Material> material = Material::Create(a.wallColor, "Walls");
  for (const WallPlace& w : walls) {
    auto* collider = SceneComponent<BoxCollider>(w.name, kPart);
    auto* look = collider ? SceneComponent<ShapeRenderer>(w.name, kPart) : nullptr;
    if (!look) continue;
    GameObject& wall = collider->gameObject();
    wall.transform().SetPosition(w.center);
    collider->SetSize(w.size);
    // The collider takes the full box, the drawn shape just its x and z extents.
    look->SetSize({w.size.x, w.size.z});
    look->SetSharedMaterial(material);
  }
}

}  // namespace tuft
