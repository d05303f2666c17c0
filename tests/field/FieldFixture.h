#pragma once
// A headless engine with the physics world and the field's layers, and builders for what the
// field's tests need: blade templates from the same data path the game uses, a straight-down
// camera, ground, a field, a cut-particle controller with one burst template, and pointer drags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "field/FieldLayers.h"
#include "field/Grass.h"
#include "field/GrassField.h"
#include "field/GrassFieldParticleController.h"
#include "field/data/FieldSceneData.h"
#include "field/data/FieldTemplates.h"
#include "utilities/particles/ParticleEffectsControllerData.h"

namespace tuft::fieldtest {

using CutType = Grass::GrassCutType;

struct FieldLayerSetup {
  FieldLayerSetup() {
    Layers::Reset();
    FieldLayers::Install();
  }
  ~FieldLayerSetup() { Layers::Reset(); }
};

// Linear growth over one second; a trigger 0.2 x 1 x 0.2 standing on the ground.
inline FieldData::GrassTemplate TestBladeData() {
  FieldData::GrassTemplate data;
  data.name = "Blade";
  data.timeForGrow = 1.0;
  data.canCutDelta = 0.5f;
  data.modelSize = 1.5f;
  data.destroyParticleName = "GrassDestroyParticle";
  data.growCurve = AnimationCurve::Linear(0, 0, 1, 1);
  data.colliderSize = {0.2f, 1.0f, 0.2f};
  data.look = {0.3f, 0.3f, 0.8f, 3, Color(0.2f, 0.7f, 0.2f)};
  return data;
}

// Counts the cuts a field reports, by kind.
struct CutLog {
  std::vector<std::pair<Grass*, CutType>> cuts;
  void Attach(GrassField& field) {
    field.GrassCut.Add([this](Grass& grass, CutType type) { cuts.emplace_back(&grass, type); });
  }
  std::size_t Count(CutType type) const {
    std::size_t n = 0;
    for (const auto& cut : cuts) n += cut.second == type ? 1 : 0;
    return n;
  }
};

class FieldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;  // exact in binary, so growth fractions are exact

  FieldLayerSetup layers;  // first: the world starts with these layers
  Engine engine;
  PhysicsWorld world{engine};

  void Frames(int count, float delta = kFrame) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }

  Grass* BladeTemplate(const FieldData::GrassTemplate& data = TestBladeData()) {
    return FieldData::FieldTemplates::BuildGrass(data);
  }

  // A lone blade standing at `position`, as the field would place it.
  Grass* Blade(Vector3 position, Grass* prefab = nullptr) {
    Grass* grass = Instantiate(prefab ? *prefab : *BladeTemplate());
    grass->transform().SetPosition(position);
    grass->GetComponent<Collider>()->SyncTransform();
    grass->Init(position, [this](Grass& g, CutType type) { cuts.emplace_back(&g, type); });
    return grass;
  }

  // Looks straight down from y = 20 with world z up the screen; 2 x orthoSize units tall.
  Camera* TopCamera(float orthoSize = 5) {
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 20, 0});
    o->transform().SetEulerAngles({90, 0, 0});
    auto* camera = o->AddComponent<Camera>();
    camera->SetOrthographicSize(orthoSize);
    return camera;
  }

  GameObject* PlaneGround() {
    GameObject* o = GameObject::Create("Ground");
    o->SetLayer(FieldLayers::Layer(FieldLayers::kGround));
    o->AddComponent<PlaneCollider>();
    return o;
  }

  // A slab of ground whose top is at y = 0, only over [minX, maxX] x [minZ, maxZ].
  GameObject* GroundPatch(float minX, float maxX, float minZ, float maxZ) {
    GameObject* o = GameObject::Create("Ground Patch");
    o->SetLayer(FieldLayers::Layer(FieldLayers::kGround));
    o->transform().SetPosition({(minX + maxX) / 2, -0.5f, (minZ + maxZ) / 2});
    o->AddComponent<BoxCollider>()->SetSize({maxX - minX, 1, maxZ - minZ});
    return o;
  }

  GrassField* Field(GrassField::GridSize size, Vector2 offset, Camera* camera,
                    float sphereSize = 0.3f) {
    GameObject* o = GameObject::Create("Field");
    auto* field = o->AddComponent<GrassField>();
    field->gameCamera = camera;
    field->grassLayer = FieldLayers::Mask(FieldLayers::kGrass);
    field->groundLayer = FieldLayers::Mask(FieldLayers::kGround);
    field->size = size;
    field->offset = offset;
    field->sphereSize = sphereSize;
    return field;
  }

  // The controller the blades burst through, with one template whose own colour is `own`.
  GrassFieldParticleController* Particles(Color own = Color(1, 0, 0, 1)) {
    GameObject* emitterTemplate = GameObject::CreateTemplate("GrassDestroyParticle");
    auto* system = emitterTemplate->AddComponent<ParticleSystem>();
    system->main.startColor = own;
    system->main.playOnAwake = false;
    system->emission.rateOverTime = 0;
    particleData = std::make_shared<Utilities::Particles::ParticleEffectsControllerData>("Cuts");
    particleData->defaultParticles.push_back({Ref<ParticleSystem>(system), 0});
    GameObject* o = GameObject::Create("Particles");
    o->SetActive(false);
    auto* controller = o->AddComponent<GrassFieldParticleController>();
    controller->data = particleData;
    o->SetActive(true);
    return controller;
  }
  std::size_t BurstParticles(GrassFieldParticleController& controller) const {
    ParticleSystem* emitter = controller.Emitter("GrassDestroyParticle");
    return emitter ? emitter->ParticleCount() : 0;
  }

  // Window pixels (origin top left) of a world point seen by the main camera.
  static Vector2 Pixel(Vector3 point) {
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(point);
    return {screen.x, static_cast<float>(Screen::Height()) - screen.y};
  }
  void Press(Vector3 point) { Input::Push({PointerEvent::Kind::Down, Pixel(point)}); }
  void MoveTo(Vector3 point) { Input::Push({PointerEvent::Kind::Move, Pixel(point)}); }
  void PressPixel(Vector2 pixel) { Input::Push({PointerEvent::Kind::Down, pixel}); }
  void MovePixel(Vector2 pixel) { Input::Push({PointerEvent::Kind::Move, pixel}); }
  void Release() {
    const Vector2 at = Input::PointerPosition();
    Input::Push({PointerEvent::Kind::Up, {at.x, static_cast<float>(Screen::Height()) - at.y}});
  }

  std::vector<std::pair<Grass*, CutType>> cuts;  // what lone blades report
  std::shared_ptr<Utilities::Particles::ParticleEffectsControllerData> particleData;
};

}  // namespace tuft::fieldtest
