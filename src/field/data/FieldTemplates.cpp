/*
 * Builds each template root first, then its components, and last the script component, which is
 * handed the siblings it works with and returned as the handle to the whole object. Blades and
 * drones share no state here; BuildDronePrefabs just calls BuildDrone for each entry of the stage
 * lists. Numbers are passed on unchecked, so limits have to be enforced when the data is loaded.
 */
#include "field/data/FieldTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "field/FieldLayers.h"
#include "field/Grass.h"
#include "field/Saw.h"
#include "field/SawPrefabsSettings.h"

namespace tuft::FieldData {

Grass* FieldTemplates::BuildGrass(const GrassTemplate& data) {
  GameObject* root = GameObject::CreateTemplate(data.name);
  root->SetLayer(FieldLayers::Layer(FieldLayers::kGrass));
  root->transform().SetLocalEulerAngles({-90, 0, 0});

  // In the model's axes: x across, y along the ground, z up.
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  // The data gives height as y, but the turned model has z up, so y and z change places: a
  // collider of 0.4 wide, 0.8 high and 0.3 deep becomes a box of {0.4, 0.3, 0.8}.
  trigger->SetSize({data.colliderSize.x, data.colliderSize.z, data.colliderSize.y});
  // Half the height along z puts the bottom of the box at the root: 0.8 high gives a centre at 0.4
  // and a box from 0 to 0.8.
  trigger->SetCenter({0, 0, data.colliderSize.y / 2});

  auto* tuft = root->AddComponent<ShapeRenderer>(Shape::Tuft,
                                                 Vector2(data.look.width, data.look.length),
                                                 Material::Create(data.look.color, data.name));
  tuft->SetHeight(data.look.height);
  tuft->SetBladeCount(data.look.blades);
  tuft->SetSortingOrder(kTuftOrder);
  // Blades report their moves: their clones are born with kept triangles.
  tuft->SetGeometryRetained(true);

  auto* grass = root->AddComponent<Grass>();
  grass->canCutDelta = data.canCutDelta;
  grass->growCurve = data.growCurve;
  grass->destroyParticleName = data.destroyParticleName;
  grass->meshRenderer = tuft;
  grass->modelSize = data.modelSize;
  grass->SetTimeGrow(data.timeForGrow);
  return grass;
}

Saw* FieldTemplates::BuildDrone(const DroneTemplate& data) {
  GameObject* root = GameObject::CreateTemplate(std::string(UpgradeTypeName(data.type)));
  root->SetLayer(FieldLayers::Layer(FieldLayers::kSaw));

  root->AddComponent<SphereCollider>()->SetRadius(data.radius);
  // The saw keeps its own velocity; the body only has to stay on the plane and not tumble.
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);

  // The shape takes a full width, so the radius is doubled to make the disc match the sphere:
  // radius 0.5 gives a disc of 1 by 1.
  auto* disc = root->AddComponent<ShapeRenderer>(
      Shape::Disc, Vector2(data.radius * 2, data.radius * 2), Material::Create(data.color));
  disc->SetTeethCount(data.teeth);
  disc->SetSpinSpeed(data.spin);
  disc->SetSortingOrder(kSawOrder);

  auto* saw = root->AddComponent<Saw>();
  saw->rb = body;
  saw->type = data.type;
  saw->startDirection = data.startDirection;
  saw->speed = data.speed;
  saw->sounds = data.sounds;
  return saw;
}

std::shared_ptr<SawPrefabsSettings> FieldTemplates::BuildDronePrefabs(
    const std::vector<std::vector<DroneTemplate>>& stages) {
  auto prefabs = std::make_shared<SawPrefabsSettings>("SawPrefabsSettings");
  // Sets are appended in the order of the stages, so a set's index is its stage's index; a stage
  // without drones still adds an empty set to keep the later ones in place.
  for (const auto& stage : stages) {
    PrefabsSetForStage set;
    for (const DroneTemplate& drone : stage) set.sawsOnStage.emplace_back(BuildDrone(drone));
    prefabs->prefabsSetForStages.push_back(std::move(set));
  }
  return prefabs;
}

}  // namespace tuft::FieldData
