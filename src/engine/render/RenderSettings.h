#pragma once
// The scene's render settings: linear distance fog over world geometry (shapes, sprites,
// particles). Off by default. World drawables read the settings while they add their triangles,
// so a change made just before a camera renders (a Camera::PreRender handler) and undone just
// after (PostRender) applies to that camera only. Interface drawing is never fogged. Textured
// geometry has its tint blended, which tints the texture. Main thread only.
#include "engine/core/Math.h"

namespace tuft {

class RenderSettings {
 public:
  static bool Fog();
  static void SetFog(bool enabled);
  static Color FogColor();
  static void SetFogColor(Color color);
  // Distances in front of the camera along its view direction: no fog up to the start, full fog
  // from the end on, linear between. An end at or before the start fogs fully from the start on.
  static float FogStartDistance();
  static void SetFogStartDistance(float distance);
  static float FogEndDistance();
  static void SetFogEndDistance(float distance);

  // How much of the fog colour a point `depth` in front of the camera takes: 0 to 1, and 0 while
  // fog is off.
  static float FogFactor(float depth);
  // `color` blended towards the fog colour by the factor of `depth`; alpha is kept.
  static Color ApplyFog(Color color, float depth);

  // Fog off, grey fog colour, start 0, end 300: the settings of a new scene.
  static void Reset();
};

}  // namespace tuft
