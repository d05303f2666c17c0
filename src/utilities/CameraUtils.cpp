/*
 * Answers viewport and size questions about cameras, keeping the main camera in a static reference
 * shared by all callers.
 */
#include "utilities/CameraUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace tuft::Utilities {

Camera* CameraUtils::MainCamera() {
  if (!mainCamera) mainCamera = Camera::Main();
  return mainCamera.Get();
}

bool CameraUtils::IsInMainCameraViewport(Vector3 worldPoint) {
  Camera* camera = MainCamera();
  if (!camera) return false;
  const Vector3 viewport = camera->WorldToViewportPoint(worldPoint);
  // Strict comparisons, so a point exactly on the edge, at 0 or 1, counts as outside.
  return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

::tuft::Bounds CameraUtils::Bounds(const Camera& camera) {
  const float size = camera.OrthographicSize();
  // These are half sizes, doubled below: size 5 with aspect 2 gives extents (10, 5, 0) and a box
  // 20 wide and 10 high.
  const Vector3 extents{camera.Aspect() * size, size, 0};
  return ::tuft::Bounds(camera.transform().Position(), extents * 2.0f);
}

}  // namespace tuft::Utilities
