#pragma once
// A big bang: first lines shoot out from the drop point (their local x scale grows to linesSize
// during the first fullLineTime of the effect), then a sphere grows to sphereSize over the rest.
// Its first two particle systems start with the lines, the third with the sphere.
#include <vector>

#include "boosters/BonusEffect.h"
#include "engine/core/AnimationCurve.h"

namespace tuft {

class BigBangEffect final : public BonusEffect {
  TUFT_COMPONENT(BigBangEffect)
 public:
  BigBangEffect() = default;
  BigBangEffect(const BigBangEffect& other) = default;

  std::vector<Ref<Transform>> linesColliders;
  Ref<Transform> sphereCollider;
  float sphereSize = 8;     // world units
  float linesSize = 14;     // world units
  float fullLineTime = 0.5f;  // fraction of effectTime the lines take
  AnimationCurve changeSizeCurve = AnimationCurve::Linear(0, 0, 1, 1);


 protected:
  void Grow(float d, bool first) override;
};

}  // namespace tuft
