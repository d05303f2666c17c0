#include "boosters/BombEffect.h"

#include "engine/core/Transform.h"

namespace tuft {

void BombEffect::Grow(float d, bool /*first*/) {
  if (Transform* sphere = collider.Get()) {
    const float size = Grown(sphereSize, changeSizeCurve.Evaluate(d));
    SetScale(*sphere, Vector3{1, 1, 1} * size);
  }
}

void BombEffect::RemapReferences(const CloneMap& map) {
  BonusEffect::RemapReferences(map);
  collider = map.Map(collider);
}

}  // namespace tuft
