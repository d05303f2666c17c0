/*
 * Builds the triangles of one shape from its object's transform. AppendGeometry projects the
 * object into a pixel frame, drops it if it is out of view, fogs the material's colour by the
 * depth of the object's position, and then hands the frame to the ShapeGeometry call for the
 * shape. Each way out of it sets the visible flag, which would otherwise keep an earlier frame's
 * answer.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/ViewProjection.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

// Tufts keep their look for their whole life: the seed comes from where they stand on the
// ground, which neither sinking nor regrowth changes.
std::uint32_t GroundSeed(Vector3 position) {
  // Values of 1e6 units or more, and NaN, become 0. Below that the product stays under 1e9 in
  // size, which fits a 32-bit integer.
  auto millimetres = [](float v) {
    return std::fabs(v) < 1e6f ? static_cast<std::int32_t>(v * 1000.0f) : 0;
  };
  const std::int32_t x = millimetres(position.x);
  const std::int32_t z = millimetres(position.z);
  return static_cast<std::uint32_t>(x) * 0x9e3779b1u ^
         std::rotl(static_cast<std::uint32_t>(z), 16) * 0x85ebca77u;
}

}  // namespace

ShapeRenderer::ShapeRenderer(tuft::Shape shape, Vector2 size,
                             std::shared_ptr<tuft::Material> material)
    : shape_(shape), size_(size) {
  SetSharedMaterial(std::move(material));
}

void ShapeRenderer::SetBladeCount(int count) {
  bladeCount_ = std::clamp(count, 1, kMaxBlades);
  MarkGeometryChanged();
}

void ShapeRenderer::SetTeethCount(int teeth) {
  teeth_ = std::clamp(teeth, 0, 64);
  MarkGeometryChanged();
}

int ShapeRenderer::Band() const { return RenderOrder::kField; }

float ShapeRenderer::VisibleFraction() const {
  // The same sum gives the grown fraction in AppendGeometry, so the two must change together. With
  // height 1 and the ground at 0, an object at y = -0.25 gives 0.75.
  if (!(height_ > 0)) return 0;
  const float above = transform().Position().y + height_ - groundHeight_;
  return Mathf::Clamp01(above / height_);
}

void ShapeRenderer::AppendGeometry(GeometryBatch& batch, const ViewProjection& view) {
  const Transform& t = transform();
  const Vector3 position = t.Position();
  const Vector3 scale = t.LossyScale();
  const float halfWidth = size_.x * 0.5f * std::fabs(scale.x);
  const float halfDepth = size_.y * 0.5f * std::fabs(scale.z);
  const Vector3 projected = view.Project(position);

  ShapeFrame frame;
  frame.center = {projected.x, projected.y};
  if (shape_ == tuft::Shape::Tuft) {
    // Blades lean up the screen whichever way the object is turned.
    const float ppu = view.PixelsPerUnit();
    frame.halfX = {halfWidth * ppu, 0};
    // Pixel y runs downwards, so up the screen is negative.
    frame.halfY = {0, -halfDepth * ppu};
  } else {
    const Quaternion rotation = t.Rotation();
    frame.halfX = view.DirectionToPixels(rotation * Vector3::Right()) * halfWidth;
    frame.halfY = view.DirectionToPixels(rotation * Vector3::Forward()) * halfDepth;
  }
  if (!view.Visible(projected, frame.Radius())) {
    MarkVisible(false);
    return;
  }

  const Color color = RenderSettings::ApplyFog(MaterialColor(), projected.z);
  switch (shape_) {
    case tuft::Shape::Tuft: {
      if (!(height_ > 0)) break;
      const float grown = Mathf::Clamp01((position.y + height_ - groundHeight_) / height_);
      if (grown <= 0) {
        MarkVisible(false);
        return;
      }
      ShapeGeometry::AddTuft(batch.For({}), frame, color, bladeCount_, grown, GroundSeed(position));
      break;
    }
    case tuft::Shape::Disc: {
      // The angle is taken when the triangles are made, so a retained disc keeps turning only
      // while its geometry is live or marked changed. The remainder keeps the angle small: 90
      // degrees a second gives 450 after 5 seconds, drawn as 90.
      const float spin =
          spinSpeed_ == 0
              ? 0.0f
              : std::fmod(static_cast<float>(Time::TimeSinceStart()) * spinSpeed_, 360.0f) *
                    kDeg2Rad;
      ShapeGeometry::AddDisc(batch.For({}), frame, color, teeth_, spin);
      break;
    }
    case tuft::Shape::Ring:
      // Thickness is the rim's share of the radius, so 0.2 puts the inner edge at 0.8; AddRing
      // clamps the result to 0..1.
      ShapeGeometry::AddRing(batch.For({}), frame, color, 1 - thickness_);
      break;
    case tuft::Shape::Quad:
      ShapeGeometry::AddQuad(batch.For(MaterialTexture()), frame, color);
      break;
    case tuft::Shape::Box:
      if (filled_) {
        ShapeGeometry::AddQuad(batch.For(MaterialTexture()), frame, color);
      } else {
        // Dividing by each half size gives sides of equal width before scaling: thickness 0.2 on a
        // 4 by 2 box is 0.1 across and 0.2 along. A size of zero or less skips the division and
        // counts as fully covered.
        const float fx = size_.x > 0 ? thickness_ / (size_.x * 0.5f) : 1.0f;
        const float fy = size_.y > 0 ? thickness_ / (size_.y * 0.5f) : 1.0f;
        ShapeGeometry::AddBoxOutline(batch.For({}), frame, color, fx, fy);
      }
      break;
  }
  MarkVisible(true);
}

void ShapeRenderer::SetMaterialColor(tuft::Color color) {
  // Sets a new material rather than changing the current one, which other renderers may share.
  SetSharedMaterial(tuft::Material::Create(color));
}

// The setters bound here all mark the geometry changed, so a value set through them reaches
// retained triangles.
TUFT_FIELDS(ShapeRenderer, Renderer) {
  fields.EnumProperty("shape", &ShapeRenderer::Shape, &ShapeRenderer::SetShape,
                      EnumNames<tuft::Shape>{{"Tuft", tuft::Shape::Tuft},
                                             {"Disc", tuft::Shape::Disc},
                                             {"Ring", tuft::Shape::Ring},
                                             {"Quad", tuft::Shape::Quad},
                                             {"Box", tuft::Shape::Box}});
  fields.Property("size", &ShapeRenderer::Size, &ShapeRenderer::SetSize).Unit("world units");
  fields.Property("color", &ShapeRenderer::MaterialColor, &ShapeRenderer::SetMaterialColor);
  fields.Property("thickness", &ShapeRenderer::Thickness, &ShapeRenderer::SetThickness)
      .Unit("share of the size, rings only")
      .Min(0);
}

}  // namespace tuft
