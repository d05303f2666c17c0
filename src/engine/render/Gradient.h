#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys kept apart, as the engine's particle
// and material animations use them. Blend interpolates between neighbouring keys; Fixed shows,
// between two keys, the later key's value. Before the first and after the last key the end value
// holds.
#include <vector>

#include "engine/core/Math.h"

namespace tuft {

struct GradientColorKey {
  Color color;  // alpha unused
  float time = 0;
  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color c, float t) : color(c), time(t) {}
  constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
  constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  // White and opaque over the whole range.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // One colour, opaque alpha keys at 0 and 1 unless the colour says otherwise.
  static Gradient Solid(Color color);

  // Keys in any order; they are sorted by time (clamped to 0..1). An empty list stands for
  // white (colour) or opaque (alpha).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  Color Evaluate(float time) const;

  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace tuft
