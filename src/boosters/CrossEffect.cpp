#include "boosters/CrossEffect.h"

#include "engine/core/Transform.h"

namespace tuft {

void CrossEffect::Grow(float d, bool /*first*/) {
  const float length = Grown(sphereSize, changeSizeCurve.Evaluate(d));
  for (const Ref<Transform>& ref : colliders) {
    if (Transform* bar = ref.Get()) {
      const Vector3 scale = bar->LocalScale();
      SetScale(*bar, {length, scale.y, scale.z});
    }
  }
}

void CrossEffect::RemapReferences(const CloneMap& map) {
  BonusEffect::RemapReferences(map);
  for (Ref<Transform>& bar : colliders) bar = map.Map(bar);
}

}  // namespace tuft
