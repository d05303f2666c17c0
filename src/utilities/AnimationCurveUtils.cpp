#include "utilities/AnimationCurveUtils.h"

#include <algorithm>
#include <cmath>

namespace tuft {

float AnimationCurveUtils::EvaluateTime(const AnimationCurve& initialCurve, float value) {
  constexpr float kStep = 0.005f;
  constexpr float kTolerance = 0.01f;
  if (initialCurve.Empty()) return 0;
  float t = initialCurve.FirstKey().time;
  const float end = initialCurve.LastKey().time;
  while (std::fabs(t - end) > kTolerance) {
    float next = std::min(t + kStep, end);
    // Far from zero a float step of 0.005 can round away to nothing.
    if (next <= t) break;
    t = next;
    if (std::fabs(initialCurve.Evaluate(t) - value) <= kTolerance) return t;
  }
  return 0;
}

}  // namespace tuft
