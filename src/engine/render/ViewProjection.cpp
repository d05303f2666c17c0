/*
 * Turns a camera's placement into axes and a scale once, then projects points with dot products
 * against them. Positions are taken relative to the camera and centred on the target; directions
 * get the scale alone.
 */
#include "engine/render/ViewProjection.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace tuft {

// The orthographic size is half the visible height: 720 pixels and size 5 give 720 / 10 = 72
// pixels per unit. The lower limits prevent a division by zero.
ViewProjection::ViewProjection(Vector3 cameraPosition, Quaternion cameraRotation,
                               float orthographicSize, float nearClip, float farClip, int width,
                               int height)
    : position_(cameraPosition),
      right_(cameraRotation * Vector3::Right()),
      up_(cameraRotation * Vector3::Up()),
      forward_(cameraRotation * Vector3::Forward()),
      pixelsPerUnit_(static_cast<float>(std::max(1, height)) /
                     (2.0f * std::max(orthographicSize, 1e-6f))),
      nearClip_(nearClip),
      farClip_(farClip),
      width_(static_cast<float>(std::max(1, width))),
      height_(static_cast<float>(std::max(1, height))) {}

ViewProjection ViewProjection::FromCamera(const Camera& camera, int width, int height) {
  const Transform& t = camera.transform();
  return ViewProjection(t.Position(), t.Rotation(), camera.OrthographicSize(),
                        camera.NearClipPlane(), camera.FarClipPlane(), width, height);
}

// On a 1280 x 720 target at 72 pixels per unit, a point one unit above the camera's axis lands at
// (640, 288).
Vector3 ViewProjection::Project(Vector3 world) const {
  const Vector3 d = world - position_;
  return {width_ * 0.5f + Vector3::Dot(d, right_) * pixelsPerUnit_,
          height_ * 0.5f - Vector3::Dot(d, up_) * pixelsPerUnit_, Vector3::Dot(d, forward_)};
}

Vector2 ViewProjection::DirectionToPixels(Vector3 direction) const {
  return {Vector3::Dot(direction, right_) * pixelsPerUnit_,
          -Vector3::Dot(direction, up_) * pixelsPerUnit_};
}

}  // namespace tuft
