#pragma once
// A picture or a plain coloured rectangle filling its RectTransform, tinted by its colour.
// A filled image shows only the part given by its fill amount: from one edge (horizontal,
// vertical) or swept around a point (radial: around a corner over 90 degrees, around the middle of
// an edge over 180, around the centre over 360), clockwise or not. With preserveAspect the picture
// keeps its own aspect ratio inside the rectangle, placed by the pivot.
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace tuft {

class Sprite;
struct Rect2D;

class Image final : public Graphic {
  TUFT_COMPONENT(Image)
 public:
  enum class ImageType { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // The fill origin is a number whose meaning depends on the method:
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

  // The shape drawn, in the object's local space, with texture coordinates running 0..1 across
  // the sprite's region (y up); triangles by index.
  struct Mesh {
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
  };

  Image() = default;

  const std::shared_ptr<tuft::Sprite>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<tuft::Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // Clamped to 0..1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Clamped to the method's origins (0..1 for horizontal and vertical, 0..3 for radial).
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  // Sizes the rectangle to the sprite's own size (its pixels at 100 pixels per unit); nothing
  // without a sprite.
  void SetNativeSize();

  Mesh BuildMesh() const;
  void Draw(Draw2D& draw) override;
  // Whether the image draws as one upright rectangle of plain colour (no sprite): that rectangle
  // in drawing pixels, and its colour.
  bool SolidRect(const Draw2D& draw, Rect2D& destination, tuft::Color& color) const;

 private:
  // The mesh's rectangle in drawing pixels when it is one upright rectangle.
  bool UprightRect(const Mesh& mesh, const Draw2D& draw, Rect2D& destination) const;

  std::shared_ptr<tuft::Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace tuft
