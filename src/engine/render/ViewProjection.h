#pragma once
// Maps world positions to Draw2D pixels (origin at the top left) through an orthographic camera,
// for one frame: the camera's placement is read once, so projecting a point is a few
// multiplications. The camera's screen has y up; the drawing target's pixels have y down.
#include "engine/core/Math.h"

namespace tuft {

class Camera;

class ViewProjection {
 public:
  ViewProjection(Vector3 cameraPosition, Quaternion cameraRotation, float orthographicSize,
                 float nearClip, float farClip, int width, int height);
  // The camera as it stands, onto a target of width x height pixels.
  static ViewProjection FromCamera(const Camera& camera, int width, int height);

  // x, y: target pixels; z: distance in front of the camera along its view direction.
  Vector3 Project(Vector3 world) const;
  Vector2 ToPixels(Vector3 world) const {
    const Vector3 p = Project(world);
    return {p.x, p.y};
  }
  // A world direction (or offset) as a pixel offset.
  Vector2 DirectionToPixels(Vector3 direction) const;
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  // True when a circle of `radius` pixels around the projected point `p` may touch the target
  // and lies between the near and far planes.
  bool operator==(const ViewProjection&) const = default;
  bool Visible(Vector3 p, float radius) const {
    return p.z >= nearClip_ && p.z <= farClip_ && p.x + radius >= 0 && p.y + radius >= 0 &&
           p.x - radius <= width_ && p.y - radius <= height_;
  }

 private:
  Vector3 position_;
  Vector3 right_;  // the camera's axes in world space
  Vector3 up_;
  Vector3 forward_;
  float pixelsPerUnit_;
  float nearClip_;
  float farClip_;
  float width_;
  float height_;
};

}  // namespace tuft
