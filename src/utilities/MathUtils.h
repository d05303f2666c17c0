#pragma once
// Interpolation of money values, which are doubles everywhere.

namespace tuft {

class MathUtils {
 public:
  // a + (b - a) * t with t clamped to [0, 1].
  static constexpr double Lerp(double a, double b, float t) {
    double clamped = t < 0 ? 0.0 : (t > 1 ? 1.0 : static_cast<double>(t));
    return a + (b - a) * clamped;
  }
};

}  // namespace tuft
