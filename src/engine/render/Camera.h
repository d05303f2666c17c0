#pragma once
// An orthographic camera. It looks along its transform's forward axis; the game's camera looks
// straight down on the field (world x to the right of the screen, world z up the screen).
// Screen coordinates are pixels with the origin at the bottom left; viewport coordinates run from
// 0 to 1 over the camera's part of the screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace tuft {

class Camera : public Component {
  TUFT_COMPONENT(Camera)
 public:
  Camera() { UseFrameHooks(0); }

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* Main();

  // Raised by the backend once a frame around drawing the frame with a camera: PreRender before
  // it clears to the background, PostRender after the render queue has drawn. Handlers may
  // change render settings for that camera alone.
  static Event<Camera&> PreRender;
  static Event<Camera&> PostRender;

  float OrthographicSize() const { return orthographicSize_; }  // half the view height, world units
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return nearClip_; }
  void SetNearClipPlane(float distance) { nearClip_ = distance; }
  float FarClipPlane() const { return farClip_; }
  void SetFarClipPlane(float distance) { farClip_ = distance; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // The camera's size on screen in pixels (the whole screen).
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;  // width / height

  Vector3 WorldToViewportPoint(Vector3 world) const;  // z: distance along the view direction
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // A ray from the near plane through a screen point, along the view direction.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ViewportPointToRay(Vector2 viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float nearClip_ = 0.3f;
  float farClip_ = 1000;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  int depth_ = 0;
};

}  // namespace tuft
