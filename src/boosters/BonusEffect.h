#pragma once
// What a bonus pickup sets off: an object whose colliders, on the layer "BusterEffects", grow over
// the field during effectTime and cut every blade they reach (the blade's trigger rule). The
// template is designer data; Show plays the template's sound and places a live copy. The copy
// grows in physics steps (FixedUpdate) and destroys itself when done.
//
// Hooks: FixedUpdate advances the timer by the step and lets the kind grow its colliders.
#include <vector>

#include "audio/SoundType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class ParticleSystem;
class Transform;

class BonusEffect : public Component {
  TUFT_COMPONENT_BASE(BonusEffect)

 public:
  BonusEffect() { UseFrameHooks(kFixedUpdate); }
  BonusEffect(const BonusEffect& other);

  // ---- Designer data.
  std::vector<Ref<ParticleSystem>> particles;
  float effectTime = 1;  // seconds of game time; 0 becomes 0.1 when the effect starts
  SoundType type = SoundType::BombBonus;

  // On the template: plays `type` and creates a live copy at `position` (under `parent` when
  // given, else in the active scene).
  BonusEffect* Show(Vector3 position, Transform* parent = nullptr) const;

  // Elapsed seconds of the effect and its share of effectTime (0..1).
  float Timer() const { return timer; }
  float Progress() const { return effectTime > 0 ? timer / effectTime : 1; }

  void FixedUpdate() override;

 protected:
  // Grows the kind's colliders to the effect's progress d (0..1); `first` at the first step.
  virtual void Grow(float d, bool first) = 0;
  // lerp(0, size, curve output clamped to 0..1).
  static float Grown(float size, float curveValue);
  // Sets a collider's local scale and brings its registered shape along.
  static void SetScale(Transform& target, Vector3 scale);
  void SwitchOn(std::size_t particleIndex);

  float timer = 0;

 private:
  bool started_ = false;
};

}  // namespace tuft
