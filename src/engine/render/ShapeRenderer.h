#pragma once
// Draws a simple shape at its object in RenderOrder::kField: grass tufts, saw discs, rings,
// quads and boxes, coloured (and for Quad and Box textured) by the shared material. Size is in
// world units: x across the object's right axis, y along its forward axis (world z, up the
// screen, for an unrotated object), times the object's scale.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace tuft {

class ShapeRenderer final : public Renderer {
  TUFT_COMPONENT(ShapeRenderer)
 public:
  static constexpr int kMaxBlades = 8;

  ShapeRenderer() = default;
  explicit ShapeRenderer(tuft::Shape shape, Vector2 size = {1, 1},
                         std::shared_ptr<tuft::Material> material = {});

  tuft::Shape Shape() const { return shape_; }
  void SetShape(tuft::Shape shape) {
    shape_ = shape;
    MarkGeometryChanged();
  }
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) {
    size_ = size;
    MarkGeometryChanged();
  }

  // Tuft: the blades' length when grown, in world units above the object's position. Only the
  // part above the ground shows, so a tuft sunk by its height or more is not drawn.
  float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    MarkGeometryChanged();
  }
  float GroundHeight() const { return groundHeight_; }  // world y of the ground, 0 by default
  void SetGroundHeight(float y) {
    groundHeight_ = y;
    MarkGeometryChanged();
  }
  int BladeCount() const { return bladeCount_; }
  void SetBladeCount(int count);  // clamped to 1..kMaxBlades
  // The grown fraction of the blades as the renderer shows it now: 0 (hidden) to 1.
  float VisibleFraction() const;

  // Disc: teeth round the rim (0 for a plain disc) and a spin in degrees per second of game time.
  int TeethCount() const { return teeth_; }
  void SetTeethCount(int teeth);  // clamped to 0..64
  float SpinSpeed() const { return spinSpeed_; }
  void SetSpinSpeed(float degreesPerSecond) {
    spinSpeed_ = degreesPerSecond;
    MarkGeometryChanged();
  }

  // Ring: the rim's width as a fraction of the radius. Box: the outline's width in world units.
  // Gives the renderer a shared material of its own in that colour (MaterialColor reads it).
  void SetMaterialColor(tuft::Color color);
  float Thickness() const { return thickness_; }
  void SetThickness(float thickness) {
    thickness_ = thickness;
    MarkGeometryChanged();
  }
  bool Filled() const { return filled_; }  // Box only
  void SetFilled(bool filled) {
    filled_ = filled;
    MarkGeometryChanged();
  }

  int Band() const override;
  void AppendGeometry(GeometryBatch& batch, const ViewProjection& view) override;

 private:
  tuft::Shape shape_ = tuft::Shape::Quad;
  Vector2 size_{1, 1};
  float height_ = 1;
  float groundHeight_ = 0;
  int bladeCount_ = 3;
  int teeth_ = 0;
  float spinSpeed_ = 0;
  float thickness_ = 0.2f;
  bool filled_ = true;
};

}  // namespace tuft
