#pragma once
// Draws a sprite at its object in the world (RenderOrder::kField plus the sorting order), tinted
// by its colour. The size is in world units (zero: the sprite's own size from its pixels per
// unit), times the object's scale; the sprite's pivot sits on the object's position.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace tuft {

class SpriteRenderer final : public Renderer {
  TUFT_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<tuft::Sprite> sprite);

  const std::shared_ptr<tuft::Sprite>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<tuft::Sprite> sprite) { sprite_ = std::move(sprite); }
  // Multiplies the sprite's pixels (and the material's colour when one is set).
  tuft::Color Color() const { return color_; }
  void SetColor(tuft::Color color) { color_ = color; }
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  // The drawn size: Size(), or the sprite's own when Size() is zero.
  Vector2 DrawnSize() const;
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  int Band() const override;
  void AppendGeometry(GeometryBatch& batch, const ViewProjection& view) override;

 private:
  std::shared_ptr<tuft::Sprite> sprite_;
  tuft::Color color_ = tuft::Color::White();
  Vector2 size_{};
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace tuft
