#include "boosters/BigBangEffect.h"

#include "engine/core/Transform.h"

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

void BigBangEffect::RemapReferences(const CloneMap& map) {
  BonusEffect::RemapReferences(map);
  sphereCollider = map.Map(sphereCollider);
  for (Ref<Transform>& line : linesColliders) line = map.Map(line);
}

}  // namespace tuft
