/*
 * Maps points between world, viewport and screen space for an orthographic view, and tracks which
 * cameras are enabled. Enabling adds a camera to a shared list, disabling takes it out, and the
 * main camera is looked up there. Screen conversions divide or multiply by the pixel size and go
 * through the viewport ones, which rest on the transform, the orthographic size and the aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace tuft {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  // Built on the first call; the list holds plain pointers and does not own the cameras.
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Event<Camera&> Camera::PreRender;
Event<Camera&> Camera::PostRender;

Camera* Camera::Main() {
  const auto& cameras = EnabledCameras();
  for (Camera* camera : cameras) {
    if (camera->gameObject().Tag() == "MainCamera") return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = EnabledCameras();
  // Keeps the order of the rest, so Main still falls back to the earliest enabled camera.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// At least one pixel, so the divisions by width or height never meet zero.
float Camera::PixelWidth() const { return static_cast<float>(std::max(1, Screen::Width())); }
float Camera::PixelHeight() const { return static_cast<float>(std::max(1, Screen::Height())); }
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  float halfHeight = orthographicSize_;
  float halfWidth = orthographicSize_ * Aspect();
  // With size 5 and aspect 2 the half width is 10, so local x 5 gives 0.5 + 5 / 20 = 0.75.
  return {0.5f + local.x / (2 * halfWidth), 0.5f + local.y / (2 * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = transform();
  float halfHeight = orthographicSize_;
  float halfWidth = orthographicSize_ * Aspect();
  Vector3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight,
                viewport.z};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint({screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return ViewportPointToRay({screen.x / PixelWidth(), screen.y / PixelHeight()});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  // The near distance goes in as depth; the direction is the same for every point because the view
  // has no perspective.
  Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_});
  return Ray(origin, transform().Forward());
}

TUFT_FIELDS(Camera, Component) {
  fields.Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize).Unit("world units, half the view height").Min(0);
  fields.Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane).Unit("world units");
  fields.Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane).Unit("world units");
  fields.Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor);
  fields.Property("depth", &Camera::Depth, &Camera::SetDepth);
}

}  // namespace tuft
