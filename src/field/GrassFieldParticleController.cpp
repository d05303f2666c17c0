/*
 * A burst looks its id up in the emitter map, fills the entry on a miss, then moves, tints and
 * fires that emitter.
 */
#include "field/GrassFieldParticleController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "utilities/ObjectPool.h"

namespace tuft {

void GrassFieldParticleController::Awake() {
  MonoSingleton::Awake();
  controllerTransform_ = &transform();
}

ParticleSystem* GrassFieldParticleController::Emitter(std::string_view id) const {
  auto found = currentFieldParticles_.find(id);
  return found == currentFieldParticles_.end() ? nullptr : found->second.system.Get();
}

const GrassFieldParticleController::ParticleContainer* GrassFieldParticleController::ContainerFor(
    std::string_view id) {
  // An entry whose emitter reference has gone empty counts as a miss, and the new emitter
  // overwrites it under the same key.
  if (auto found = currentFieldParticles_.find(id);
      found != currentFieldParticles_.end() && found->second.system) {
    return &found->second;
  }
  const std::string key(id);
  const Utilities::Particles::ParticleSettings* entry = data ? data->Find(id) : nullptr;
  if (!entry) {
    // A failed id leaves no entry, so every later burst of it searches and logs again.
    Log::Error("[GrassFieldParticleController - SpawnDestoyGrassParticle] Particle template " +
               key + " not found.");
    return nullptr;
  }
  ParticleSystem* emitter = Utilities::ObjectPool::PullOrCreate(entry->system.Get());
  if (!emitter) return nullptr;
  // Until Awake has stored the transform, the component's own is used.
  emitter->transform().SetParent(controllerTransform_ ? controllerTransform_.Get() : &transform(),
                                 true);
  // Written only once an emitter exists, so a failed pull adds no empty container.
  auto& container = currentFieldParticles_[key];
  container = {Ref<ParticleSystem>(emitter), Ref<Transform>(&emitter->transform())};
  return &container;
}

void GrassFieldParticleController::SpawnDestoyGrassParticle(std::string_view id, Vector3 point,
                                                            std::int32_t amount, Color color) {
  const ParticleContainer* container = ContainerFor(id);
  if (!container) return;
  // The move comes before Emit, so the new particles start at this point.
  container->transform->SetPosition(point);
  // All four channels are compared: (1, 0, 0, 0) still replaces the start colour.
  if (color != Color::Clear()) container->system->main.startColor = color;
  container->system->Emit(amount);
}

TUFT_FIELDS(GrassFieldParticleController, Component) {}

}  // namespace tuft
