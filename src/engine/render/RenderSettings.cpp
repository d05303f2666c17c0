/*
 * Keeps one fog state for the whole program and blends colours towards the fog colour by depth.
 * The setters store what they are given unchecked, so FogFactor deals with odd ranges when it
 * reads them. ApplyFog takes its strength from FogFactor, and Reset restores the defaults written
 * in FogState.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace tuft {
namespace {

struct FogState {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1};
  float start = 0;
  float end = 300;
};

FogState& State() {
  static FogState state;
  return state;
}

}  // namespace

bool RenderSettings::Fog() { return State().enabled; }
void RenderSettings::SetFog(bool enabled) { State().enabled = enabled; }
Color RenderSettings::FogColor() { return State().color; }
void RenderSettings::SetFogColor(Color color) { State().color = color; }
float RenderSettings::FogStartDistance() { return State().start; }
void RenderSettings::SetFogStartDistance(float distance) { State().start = distance; }
float RenderSettings::FogEndDistance() { return State().end; }
void RenderSettings::SetFogEndDistance(float distance) { State().end = distance; }

float RenderSettings::FogFactor(float depth) {
  const FogState& s = State();
  if (!s.enabled || !std::isfinite(depth)) return 0;
  // Negated so that equal, reversed or NaN distances skip the division. With start 0 and end 300,
  // depth 75 gives 0.25 below.
  if (!(s.end > s.start)) return depth >= s.start ? 1.0f : 0.0f;
  return Mathf::Clamp01((depth - s.start) / (s.end - s.start));
}

Color RenderSettings::ApplyFog(Color color, float depth) {
  const float f = FogFactor(depth);
  if (f <= 0) return color;
  const Color& fog = State().color;
  return {color.r + (fog.r - color.r) * f, color.g + (fog.g - color.g) * f,
          color.b + (fog.b - color.b) * f, color.a};
}

void RenderSettings::Reset() { State() = FogState{}; }

}  // namespace tuft
