#include "boosters/BigBangEffect.h"

#include "engine/core/Transform.h"
#include "engine/core/Fields.h"

namespace tuft {

void BigBangEffect::Grow(float d, bool first) {
  if (first) {
    SwitchOn(0);
    SwitchOn(1);
  }
  const float rest = 1 - fullLineTime;
  if (d <= fullLineTime) {
    // The curve's input runs 0..1 over the line phase with the default half of the time.
    const float length = Grown(linesSize, changeSizeCurve.Evaluate(rest > 0 ? d / rest : 1));
    for (const Ref<Transform>& ref : linesColliders) {
      if (Transform* line = ref.Get()) {
        const Vector3 scale = line->LocalScale();
        SetScale(*line, {length, scale.y, scale.z});
      }
    }
    return;
  }
  SwitchOn(2);
  if (Transform* sphere = sphereCollider.Get()) {
    const float size =
        Grown(sphereSize, changeSizeCurve.Evaluate(rest > 0 ? (d - fullLineTime) / rest : 1));
    SetScale(*sphere, Vector3{1, 1, 1} * size);
  }
}


// changeSizeCurve is a curve, which scene files do not carry yet: the bonus data sets it.
TUFT_FIELDS(BigBangEffect, BonusEffect) {
  fields.Field("linesColliders", &BigBangEffect::linesColliders);
  fields.Field("sphereCollider", &BigBangEffect::sphereCollider);
  fields.Field("sphereSize", &BigBangEffect::sphereSize).Unit("world units, final diameter").Min(0);
  fields.Field("linesSize", &BigBangEffect::linesSize).Unit("world units, full line length").Min(0);
  fields.Field("fullLineTime", &BigBangEffect::fullLineTime).Unit("fraction 0..1 of effectTime").Range(0, 1);
  fields.Field("changeSizeCurve", &BigBangEffect::changeSizeCurve).Unit("share of the full size over the share of effectTime");
}

}  // namespace tuft
