/*
 * Plays pooled copies of particle effects at given points and returns them to the pool when they
 * have finished. Awake fills a table of cooldown timers keyed by effect name, and Update advances
 * them and collects finished copies. Requests through the catalogue pass PlayEntry, which checks
 * the cooldown, while those that bring a template go straight to Play. Play restarts the effect's
 * timer on both paths, so a direct call also holds back the next catalogue request for that
 * effect.
 */
#include "utilities/particles/ParticleEffectsController.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "utilities/ObjectPool.h"

namespace tuft::Utilities::Particles {

void ParticleEffectsController::Awake() {
  ObjectPool::SetIsLoggingEnabled(false);
  // The base Awake runs first because the check below compares this object with the registered
  // instance.
  MonoSingleton::Awake();
  if (Instance() != this || !data) return;
  for (const ParticleSettings& entry : data->DefaultParticles()) {
    const ParticleSystem* system = entry.system.Get();
    if (!system) continue;
    const std::string& name = system->gameObject().Name();
    // emplace leaves an existing timer untouched and reports false, which is how a repeated name
    // is noticed.
    if (!trackers_.emplace(name, kNeverStarted).second) {
      Log::Error("[ParticleEffectsController - Awake] The catalogue lists \"" + name +
                 "\" twice; only the first entry is played by name.");
    }
  }
}

void ParticleEffectsController::Update() {
  const float step = Time::DeltaTime();
  for (auto& [name, elapsed] : trackers_) {
    // A timer stays at kNeverStarted until Play sets it to 0; from then on it counts the game time
    // since the last start.
    if (elapsed < kNeverStarted) elapsed += step;
  }
  // A copy destroyed behind the controller's back is simply forgotten.
  std::vector<Ref<ParticleSystem>> finished;
  std::erase_if(enabledParticles_, [&finished](const Ref<ParticleSystem>& effect) {
    ParticleSystem* system = effect.Get();
    if (system && system->IsAlive(true)) return false;
    if (system) finished.push_back(effect);
    return true;
  });
  // Pushed only after the erase is complete, so the pool is not called while enabledParticles_ is
  // being rearranged.
  for (const Ref<ParticleSystem>& effect : finished) ObjectPool::Push(effect.Get());
}

float ParticleEffectsController::Tracker(std::string_view particleName) const {
  auto found = trackers_.find(std::string(particleName));
  // An unknown name gives the same answer as an effect that has not been played yet.
  return found == trackers_.end() ? kNeverStarted : found->second;
}

void ParticleEffectsController::CreateParticleInPoint(const ParticleSystem* effectTemplate,
                                                      Color color, Vector3 point) {
  // A null template is ignored without a log entry, and this path checks no cooldown.
  if (effectTemplate) Play(*effectTemplate, color, point, nullptr);
}

void ParticleEffectsController::CreateParticleInPoint(const ParticleSystem* effectTemplate,
                                                      Color color, Vector3 point,
                                                      Quaternion rotation) {
  if (effectTemplate) Play(*effectTemplate, color, point, &rotation);
}

void ParticleEffectsController::CreateParticleInPoint(Color color, Vector3 point) {
  const ParticleSettings* first =
      data && !data->DefaultParticles().empty() ? &data->DefaultParticles().front() : nullptr;
  // The empty name makes PlayEntry report that there is no effect to play instead of naming a
  // missing one.
  PlayEntry(first, {}, color, point, nullptr);
}

void ParticleEffectsController::CreateParticleInPoint(std::string_view particleName, Color color,
                                                      Vector3 point) {
  PlayEntry(data ? data->Find(particleName) : nullptr, particleName, color, point, nullptr);
}

void ParticleEffectsController::CreateParticleInPoint(std::string_view particleName, Color color,
                                                      Vector3 point, Quaternion rotation) {
  PlayEntry(data ? data->Find(particleName) : nullptr, particleName, color, point, &rotation);
}

void ParticleEffectsController::PlayEntry(const ParticleSettings* entry, std::string_view requested,
                                          Color color, Vector3 point, const Quaternion* rotation) {
  const ParticleSystem* effectTemplate = entry ? entry->system.Get() : nullptr;
  if (!effectTemplate) {
    Log::Error(
        requested.empty()
            ? std::string("[ParticleEffectsController - CreateParticleInPoint] The catalogue "
                          "has no effect to play.")
            : "[ParticleEffectsController - CreateParticleInPoint] Particle \"" +
                  std::string(requested) + "\" is not in the catalogue.");
    return;
  }
  // Timers are looked up by the template object's name, as Awake stored them, and not by the
  // requested name.
  auto tracker = trackers_.find(effectTemplate->gameObject().Name());
  // With a cooldown of 0.5, a request 0.3 seconds after the last start is dropped silently, and
  // one at 0.5 plays.
  if (tracker == trackers_.end() || tracker->second < entry->cooldown) return;
  Play(*effectTemplate, color, point, rotation);
}

void ParticleEffectsController::Play(const ParticleSystem& effectTemplate, Color color,
                                     Vector3 point, const Quaternion* rotation) {
  // A template from outside the catalogue has no timer and plays without one.
  if (auto tracker = trackers_.find(effectTemplate.gameObject().Name());
      tracker != trackers_.end()) {
    tracker->second = 0;
  }
  ParticleSystem* copy = ObjectPool::PullOrCreate(&effectTemplate);
  if (!copy) return;
  Transform& placement = copy->transform();
  placement.SetParent(&transform(), true);
  // A pooled copy may carry an earlier tint: the clear colour stands for the template's own.
  copy->main.startColor = color == Color::Clear() ? effectTemplate.main.startColor : color;
  placement.SetPosition(point);
  // Without a rotation the copy keeps the one it has at this point.
  if (rotation) placement.SetRotation(*rotation);
  // Playback starts once colour and placement are set, so the first particles already use them.
  copy->Play();
  // Listed here so that Update can watch the copy and hand it back to the pool.
  enabledParticles_.emplace_back(copy);
}

TUFT_FIELDS(ParticleEffectsController, Component) {}

}  // namespace tuft::Utilities::Particles
