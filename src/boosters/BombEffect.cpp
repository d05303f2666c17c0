#include "boosters/BombEffect.h"

#include "engine/core/Transform.h"
#include "engine/core/Fields.h"

namespace tuft {

void BombEffect::Grow(float d, bool /*first*/) {
  if (Transform* sphere = collider.Get()) {
    const float size = Grown(sphereSize, changeSizeCurve.Evaluate(d));
    SetScale(*sphere, Vector3{1, 1, 1} * size);
  }
}


// changeSizeCurve is a curve, which scene files do not carry yet: the bonus data sets it.
TUFT_FIELDS(BombEffect, BonusEffect) {
  fields.Field("collider", &BombEffect::collider);
  fields.Field("sphereSize", &BombEffect::sphereSize).Unit("world units, final diameter").Min(0);
  fields.Field("changeSizeCurve", &BombEffect::changeSizeCurve).Unit("share of the full size over the share of effectTime");
}

}  // namespace tuft
