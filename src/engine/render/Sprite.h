#pragma once
// A region of a texture with a pivot: what SpriteRenderer draws in the world and UI images draw
// on screen. The region is in texture pixels counted as the texture counts them (origin at the
// bottom left, y up); the pivot is a fraction of the region (0.5, 0.5 is its centre).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Draw2D.h"

namespace tuft {

class Texture2D;

class Sprite : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // The whole texture, pivot at the centre. Nullptr (logged) without a texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
  // Nullptr (logged) without a texture, or for a region that is empty or leaves the texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect2D rect,
                                        Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit,
                                        std::string name = {});

  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
  TextureId TextureHandle() const;
  Rect2D Rect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The region's size in world units (pixels / pixelsPerUnit).
  Vector2 WorldSize() const;
  // The region as Draw2D wants it: texture pixels with the origin at the top left.
  Rect2D SourceRect() const;
  // SourceRect as fractions of the texture's size (texture coordinates, origin top left).
  Rect2D UvRect() const;

  struct Token {};
  Sprite(Token, std::shared_ptr<Texture2D> texture, Rect2D rect, Vector2 pivot, float pixelsPerUnit,
         std::string name);

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect2D rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace tuft
