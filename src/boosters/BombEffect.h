#pragma once
// A bomb: one sphere that grows from nothing to sphereSize (its diameter, world units) along
// changeSizeCurve over the effect's time.
#include "boosters/BonusEffect.h"
#include "engine/core/AnimationCurve.h"

namespace tuft {

class BombEffect final : public BonusEffect {
  TUFT_COMPONENT(BombEffect)
 public:
  BombEffect() = default;
  BombEffect(const BombEffect& other) = default;

  Ref<Transform> collider;  // the sphere collider's object
  float sphereSize = 4;     // uniform scale at the end, world units
  AnimationCurve changeSizeCurve = AnimationCurve::Linear(0, 0, 1, 1);


 protected:
  void Grow(float d, bool first) override;
};

}  // namespace tuft
