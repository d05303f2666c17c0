/*
 * Draws a label as flat screen text: while enabled it holds a render callback, and each call
 * projects the object's position through the main camera, works out the pixel size and draws from
 * the corner the anchor gives. Placement is worked out afresh at each draw, so a new text, colour,
 * size or anchor shows at the next one. The sorting order is read at registration, so changing it
 * means registering again.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewProjection.h"

namespace tuft {

namespace {
// Above the field's renderers of the same sorting order, which share the order's one callback.
constexpr int kAboveRenderers = 1;
}  // namespace

void TextMesh::SetSortingOrder(int order) {
  sortingOrder_ = order;
  // A label that is not registered just keeps the new order, and OnEnable reads it later.
  if (registration_.Registered()) OnEnable();
}

TextMesh::Placement TextMesh::Place(const ViewProjection& view) const {
  const Transform& t = transform();
  Placement placement;
  // The absolute value keeps the size positive on a mirrored object: 0.5 units, a y scale of -2
  // and 72 pixels per unit give 72 pixels.
  placement.pixelSize = characterSize_ * std::fabs(t.LossyScale().y) * view.PixelsPerUnit();
  placement.box = Draw2D::MeasureText(text_, placement.pixelSize);
  const Vector2 anchor = view.ToPixels(t.Position());
  // Pixel y runs down, so subtracting from y lifts the block: MiddleCenter at (640, 360) with a
  // 200 x 72 box starts at (540, 324).
  float x = anchor.x, y = anchor.y;
  switch (anchor_) {
    case Anchor::UpperLeft: break;
    case Anchor::UpperCenter: x -= placement.box.x / 2; break;
    case Anchor::MiddleCenter:
      x -= placement.box.x / 2;
      y -= placement.box.y / 2;
      break;
    case Anchor::LowerCenter:
      x -= placement.box.x / 2;
      y -= placement.box.y;
      break;
  }
  placement.topLeft = {x, y};
  return placement;
}

void TextMesh::Draw(Draw2D& draw) const {
  const Camera* camera = Camera::Main();
  if (!camera || text_.empty() || color_.a <= 0) return;
  const ViewProjection view = ViewProjection::FromCamera(*camera, draw.Width(), draw.Height());
  const Placement placement = Place(view);
  if (placement.pixelSize < 1) return;
  draw.DrawText(text_, placement.topLeft, placement.pixelSize, color_);
}

void TextMesh::OnEnable() {
  registration_.Register(RenderOrder::kField + sortingOrder_ + kAboveRenderers,
                         [this](Draw2D& draw) { Draw(draw); });
}

void TextMesh::OnDisable() { registration_.Reset(); }

TUFT_FIELDS(TextMesh, Component) {
  fields.Property("text", &TextMesh::Text, &TextMesh::SetText);
  fields.Property("color", &TextMesh::Color, &TextMesh::SetColor);
  fields.Property("characterSize", &TextMesh::CharacterSize, &TextMesh::SetCharacterSize).Unit("world units per line").Min(0);
  fields.EnumProperty("anchor", &TextMesh::GetAnchor, &TextMesh::SetAnchor,
                      EnumNames<Anchor>{{"UpperLeft", Anchor::UpperLeft}, {"UpperCenter", Anchor::UpperCenter},
                                        {"MiddleCenter", Anchor::MiddleCenter}, {"LowerCenter", Anchor::LowerCenter}});
  fields.Property("sortingOrder", &TextMesh::SortingOrder, &TextMesh::SetSortingOrder);
}

}  // namespace tuft
