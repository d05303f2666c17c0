/*
 * Builds the image's shape as a mesh in local space and draws it in pixels. Draw and SolidRect
 * share one path: DrawColor gives the colour, BuildMesh the shape, and UprightRect tells whether
 * that shape lands in drawing pixels as a single unturned rectangle. Draw then takes the rectangle
 * route, or transforms each point and draws triangles. The mesh is built anew on each call from
 * the current rectangle, sprite and fill settings, so it follows a changed setting without being
 * told.
 */
#include "engine/ui/Image.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SpriteField.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FillShape.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

// The part of the rectangle the picture takes with its aspect kept, placed by the pivot.
Rect FitAspect(Rect rect, Vector2 pivot, float aspect) {
  // Written as a negated comparison so that a NaN aspect is turned away along with zero and
  // negative ones; the size checks keep the division below off zero.
  if (!(aspect > 0) || rect.width <= 0 || rect.height <= 0) return rect;
  // The picture is wider than the rectangle, so the width stays and the height shrinks. Aspect 2
  // in a 100 by 100 rectangle gives height 50, and a pivot.y of 0.5 raises y by 25, which leaves
  // the pivot point where it was.
  if (aspect > rect.width / rect.height) {
    const float height = rect.width / aspect;
    rect.y += (rect.height - height) * pivot.y;
    rect.height = height;
  } else {
    const float width = rect.height * aspect;
    rect.x += (rect.width - width) * pivot.x;
    rect.width = width;
  }
  return rect;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!sprite_ || !rect) return;
  const Rect2D region = sprite_->Rect();
  // A region 200 pixels wide at 50 pixels per unit becomes 400 units wide, with the default of
  // 100.
  const float toUnits = Sprite::kDefaultPixelsPerUnit / sprite_->PixelsPerUnit();
  // This setter takes off the share that the anchors already span, so the final size is right for
  // stretched anchors too.
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, region.width * toUnits);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, region.height * toUnits);
}

Image::Mesh Image::BuildMesh() const {
  Mesh mesh;
  RectTransform* rect = rectTransform();
  if (!rect) return mesh;
  Rect area = rect->GetRect();
  if (preserveAspect_ && sprite_) {
    const Rect2D region = sprite_->Rect();
    // A region without height has no aspect to divide out; the picture then fills the whole
    // rectangle.
    if (region.height > 0) area = FitAspect(area, rect->Pivot(), region.width / region.height);
  }
  // A simple image passes amount 1 with a fixed origin and direction, so the stored fill settings
  // other than the method have no say in its shape.
  FillShape shape = type_ == ImageType::Filled
                        ? BuildFillShape(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_)
                        : BuildFillShape(fillMethod_, 0, true, 1);
  mesh.indices = std::move(shape.indices);
  // The shape's points serve twice, as texture coordinates and as fractions of the area, so they
  // are copied here and read again below.
  mesh.uvs = shape.points;
  mesh.positions.reserve(shape.points.size());
  for (Vector2 p : shape.points) {
    // With an area starting at x = -50 and 200 wide, a point at 0.25 lands at x = 0.
    mesh.positions.push_back({area.x + p.x * area.width, area.y + p.y * area.height});
  }
  return mesh;
}

void Image::Draw(Draw2D& draw) {
  const tuft::Color color = DrawColor();
  if (color.a <= 0) return;
  const Mesh mesh = BuildMesh();
  // Also the way out for an object without a RectTransform, whose mesh stays empty.
  if (mesh.indices.empty()) return;
  TextureId texture;
  Rect2D uvRect{0, 0, 1, 1};
  if (sprite_) {
    texture = sprite_->TextureHandle();
    uvRect = sprite_->UvRect();
  }
  // An upright rectangle (no rotation, no mirroring) is drawn as one: exact texel mapping, where
  // the software rasteriser's textured triangles sample about a texel off.
  if (Rect2D destination; UprightRect(mesh, draw, destination)) {
    if (!sprite_) {
      draw.FillRect(destination, color);
      return;
    }
    const Rect2D whole = sprite_->SourceRect();
    // UprightRect has accepted exactly four points in the order bottom left, top left, top right,
    // bottom right, so points 0 and 2 hold the extremes.
    const Vector2 uvMin = mesh.uvs[0];
    const Vector2 uvMax = mesh.uvs[2];
    // The source rectangle counts down from the top, hence 1 - uvMax.y. The lower half of a 64
    // pixel high sprite has uvMax.y 0.5, so it starts 32 pixels down and is 32 high.
    const Rect2D source{whole.x + uvMin.x * whole.width, whole.y + (1 - uvMax.y) * whole.height,
                        (uvMax.x - uvMin.x) * whole.width, (uvMax.y - uvMin.y) * whole.height};
    draw.DrawTexture(texture, source, destination, color);
    return;
  }

  const Transform& t = transform();
  std::vector<Vector2> points;
  points.reserve(mesh.positions.size());
  for (Vector2 p : mesh.positions) {
    points.push_back(ToDrawPoint(t.TransformPoint({p.x, p.y, 0}), draw));
  }
  std::vector<Vertex2D> vertices;
  vertices.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Texture coordinates count from the top left; the mesh's run upwards.
    const Vector2 uv{uvRect.x + mesh.uvs[i].x * uvRect.width,
                     uvRect.y + (1 - mesh.uvs[i].y) * uvRect.height};
    vertices.emplace_back(points[i], color, uv);
  }
  // The vertices were added in the order of the mesh's points, so its indices fit them unchanged.
  draw.DrawGeometry(vertices, mesh.indices, texture);
}

bool Image::UprightRect(const Mesh& mesh, const Draw2D& draw, Rect2D& destination) const {
  if (mesh.positions.size() != 4) return false;
  const Transform& t = transform();
  Vector2 points[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector2 p = mesh.positions[i];
    points[i] = ToDrawPoint(t.TransformPoint({p.x, p.y, 0}), draw);
  }
  // Drawing pixels grow downwards, so the top left point 1 must have the smaller y. The
  // comparisons are exact: the slightest tilt falls back to triangles, and the strict ones turn
  // away mirrored and zero-sized shapes.
  if (!(points[0].x == points[1].x && points[2].x == points[3].x && points[1].y == points[2].y &&
        points[0].y == points[3].y && points[0].x < points[2].x && points[1].y < points[0].y)) {
    return false;
  }
  destination = {points[0].x, points[1].y, points[2].x - points[0].x, points[0].y - points[1].y};
  return true;
}

// Makes the same checks as Draw. The colour may be written even when the answer is false; the
// destination is written only with true.
bool Image::SolidRect(const Draw2D& draw, Rect2D& destination, tuft::Color& color) const {
  if (sprite_) return false;
  color = DrawColor();
  if (color.a <= 0) return false;
  const Mesh mesh = BuildMesh();
  return !mesh.indices.empty() && UprightRect(mesh, draw, destination);
}

TUFT_FIELDS(Image, Graphic) {
  fields.Property("sprite", &Image::Sprite, &Image::SetSprite);
  fields.EnumProperty(
      "type", &Image::Type, &Image::SetType,
      EnumNames<ImageType>{{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  fields.EnumProperty("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod,
                      EnumNames<FillMethod>{{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial90", FillMethod::Radial90},
                                            {"Radial180", FillMethod::Radial180},
                                            {"Radial360", FillMethod::Radial360}});
  fields.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Unit("fraction 0..1")
      .Range(0, 1);
  fields.Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin).Range(0, 3);
  fields.Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise);
  fields.Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
}

}  // namespace tuft
