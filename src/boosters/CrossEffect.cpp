#include "boosters/CrossEffect.h"

#include "engine/core/Transform.h"
#include "engine/core/Fields.h"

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


// changeSizeCurve is a curve, which scene files do not carry yet: the bonus data sets it.
TUFT_FIELDS(CrossEffect, BonusEffect) {
  fields.Field("colliders", &CrossEffect::colliders);
  fields.Field("sphereSize", &CrossEffect::sphereSize).Unit("world units, full bar length").Min(0);
  fields.Field("changeSizeCurve", &CrossEffect::changeSizeCurve).Unit("share of the full size over the share of effectTime");
}

}  // namespace tuft
