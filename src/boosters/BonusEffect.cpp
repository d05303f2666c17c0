/*
 * Plays an effect's sound, places a live copy of the template and grows it one physics step at a
 * time. Show runs on the template and leaves it unchanged; the copy counts its own time in
 * FixedUpdate and hands its progress to the kind's Grow, which sizes the colliders through Grown
 * and SetScale. Once a step has brought the progress to 1 and been grown, the copy destroys
 * itself.
 */
#include "boosters/BonusEffect.h"

#include <algorithm>

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {
constexpr float kShortestEffect = 0.1f;  // seconds, for an effectTime of 0
constexpr float kStepRounding = 1e-5f;   // seconds
}  // namespace

// timer and started_ begin afresh, so a copy grows from the start whatever its source has done.
BonusEffect::BonusEffect(const BonusEffect& other)
    : Component(other),
      particles(other.particles),
      effectTime(other.effectTime),
      type(other.type) {}

BonusEffect* BonusEffect::Show(Vector3 position, Transform* parent) const {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(type);
  GameObject* copy = Instantiate(gameObject(), parent);
  copy->SetName(gameObject().Name());
  // Placed before it is switched on, so the copy of an inactive template does not become active at
  // the template's place.
  copy->transform().SetPosition(position);
  copy->SetActive(true);
  return copy->GetComponent<BonusEffect>();
}

void BonusEffect::FixedUpdate() {
  const bool first = !started_;
  if (first) {
    started_ = true;
    // Written as a negation so that NaN is caught along with 0 and below; the division further
    // down needs a value above 0.
    if (!(effectTime > 0)) effectTime = kShortestEffect;
  }
  timer = std::min(timer + Time::FixedDeltaTime(), effectTime);
  // Steps add up in float: five of 0.02 fall short of 0.1 by a rounding, not by a step.
  if (effectTime - timer < kStepRounding) timer = effectTime;
  const float d = timer / effectTime;
  Grow(d, first);
  if (d >= 1) Destroy(&gameObject());
}


float BonusEffect::Grown(float size, float curveValue) {
  return size * std::clamp(curveValue, 0.0f, 1.0f);
}

void BonusEffect::SetScale(Transform& target, Vector3 scale) {
  // A shape of no size is no shape to the physics engine: the effect starts from a speck.
  constexpr float kSpeck = 1e-3f;
  scale = {std::max(scale.x, kSpeck), std::max(scale.y, kSpeck), std::max(scale.z, kSpeck)};
  target.SetLocalScale(scale);
  if (auto* collider = target.gameObject().GetComponent<Collider>()) collider->SyncTransform();
}

void BonusEffect::SwitchOn(std::size_t particleIndex) {
  if (particleIndex >= particles.size()) return;
  ParticleSystem* system = particles[particleIndex].Get();
  // A kind may call this at every step, as the big bang does for its sphere, so a system that is
  // already playing is not started over.
  if (system && !system->IsPlaying()) system->Play();
}

TUFT_FIELDS(BonusEffect, Component) {
  fields.Field("particles", &BonusEffect::particles);
  fields.Field("effectTime", &BonusEffect::effectTime).Unit("seconds of game time").Min(0);
  fields.Enum("type", &BonusEffect::type, SoundTypeNames());
}

}  // namespace tuft
