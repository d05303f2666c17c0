#pragma once
// A cross: bars through the drop point whose length (their local x scale) grows from nothing to
// sphereSize along changeSizeCurve; their width and height stay as the template has them.
#include <vector>

#include "boosters/BonusEffect.h"
#include "engine/core/AnimationCurve.h"

namespace tuft {

class CrossEffect final : public BonusEffect {
  TUFT_COMPONENT(CrossEffect)
 public:
  CrossEffect() = default;
  CrossEffect(const CrossEffect& other) = default;

  std::vector<Ref<Transform>> colliders;  // the bars
  float sphereSize = 12;                  // the bars' full length, world units
  AnimationCurve changeSizeCurve = AnimationCurve::Linear(0, 0, 1, 1);


 protected:
  void Grow(float d, bool first) override;
};

}  // namespace tuft
