#pragma once
#include "engine/core/AnimationCurve.h"

namespace tuft {

class AnimationCurveUtils {
 public:
  // Inverse lookup by stepping: the first time after the first key's time, in steps of 0.005 up to
  // the last key's time, at which the curve comes within 0.01 of `value`; 0 when none does (and
  // for a curve without keys). The first key's own time is never returned.
  static float EvaluateTime(const AnimationCurve& initialCurve, float value);
};

}  // namespace tuft
