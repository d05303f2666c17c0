#pragma once
// Small helpers around the game camera.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"

namespace tuft {
class Camera;
}

namespace tuft::Utilities {

class CameraUtils {
 public:
  // The engine's main camera, looked up once and remembered while it exists; nullptr if none.
  static Camera* MainCamera();
  // True when the point's viewport coordinates lie strictly inside (0, 1) on both axes of the
  // main camera; false without a main camera.
  static bool IsInMainCameraViewport(Vector3 worldPoint);
  // The box the orthographic camera sees around its position: extents (aspect x size, size, 0).
  static ::tuft::Bounds Bounds(const Camera& camera);

 private:
  inline static Ref<Camera> mainCamera;
};

}  // namespace tuft::Utilities
