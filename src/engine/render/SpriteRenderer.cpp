/*
 * Draws a sprite as one textured quad lying along its object's right and forward axes.
 * AppendGeometry finds the size, projects the axes and position to pixels, shifts the frame by the
 * pivot, and drops the quad if it is out of view. Its first test ends the call when there is no
 * sprite or texture, and the later uses of sprite_ rely on that.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewProjection.h"

namespace tuft {

SpriteRenderer::SpriteRenderer(std::shared_ptr<tuft::Sprite> sprite) : sprite_(std::move(sprite)) {}

int SpriteRenderer::Band() const { return RenderOrder::kField; }

Vector2 SpriteRenderer::DrawnSize() const {
  // One non-zero part is enough for the set size to win over the sprite's own.
  if (size_.x != 0 || size_.y != 0) return size_;
  return sprite_ ? sprite_->WorldSize() : Vector2{};
}

void SpriteRenderer::AppendGeometry(GeometryBatch& batch, const ViewProjection& view) {
  const TextureId texture = sprite_ ? sprite_->TextureHandle() : TextureId{};
  if (!texture) {
    MarkVisible(false);
    return;
  }
  const Transform& t = transform();
  const Vector3 scale = t.LossyScale();
  const Vector2 size = DrawnSize();
  const float halfWidth = size.x * 0.5f * std::fabs(scale.x);
  const float halfDepth = size.y * 0.5f * std::fabs(scale.z);
  const Quaternion rotation = t.Rotation();
  const Vector2 axisX = view.DirectionToPixels(rotation * Vector3::Right());
  const Vector2 axisY = view.DirectionToPixels(rotation * Vector3::Forward());
  const Vector3 anchor = view.Project(t.Position());

  ShapeFrame frame;
  frame.halfX = axisX * halfWidth;
  frame.halfY = axisY * halfDepth;
  // The pivot (a fraction of the sprite from its bottom left) sits on the object.
  const Vector2 pivot = sprite_->Pivot();
  // At pivot 0.5 the shift is zero; at (0, 0) the centre moves by both half axes, which puts the
  // bottom left corner on the object.
  frame.center = Vector2{anchor.x, anchor.y} + frame.halfX * (1 - 2 * pivot.x) +
                 frame.halfY * (1 - 2 * pivot.y);
  // Tested at the quad's centre rather than at the object, which may be off screen while part of
  // the quad still shows.
  if (!view.Visible({frame.center.x, frame.center.y, anchor.z}, frame.Radius())) {
    MarkVisible(false);
    return;
  }
  const Rect2D uv = sprite_->UvRect();
  ShapeGeometry::UvRect corners{{uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
  // Swapping texture coordinates mirrors the picture within the same quad, so the frame and its
  // pivot stay where they are.
  if (flipX_) std::swap(corners.topLeft.x, corners.bottomRight.x);
  if (flipY_) std::swap(corners.topLeft.y, corners.bottomRight.y);
  ShapeGeometry::AddQuad(batch.For(texture), frame, RenderSettings::ApplyFog(color_ * MaterialColor(), anchor.z), corners);
  MarkVisible(true);
}

TUFT_FIELDS(SpriteRenderer, Renderer) {
  fields.Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor);
  fields.Property("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize).Unit("world units");
  fields.Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX);
  fields.Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY);
}

}  // namespace tuft
