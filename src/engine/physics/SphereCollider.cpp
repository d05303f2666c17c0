/*
 * Holds a sphere's radius and reports it as the collider's dimensions, announcing a change only
 * once a valid value is stored, since Dimensions() reads the member.
 */
#include "engine/physics/SphereCollider.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tuft {

void SphereCollider::SetRadius(float radius) {
  // Negated so that NaN is refused as well; a radius of 0 passes.
  if (!(radius >= 0)) {
    Log::Error("SphereCollider on '" + gameObject().Path() +
               "': the radius must not be negative; "
               "it stays " +
               fmt::format("{}", radius_) + ".");
    return;
  }
  radius_ = radius;
  DimensionsChanged();
}

ColliderDimensions SphereCollider::Dimensions() const {
  return {ColliderShape::Sphere, {}, radius_};
}

TUFT_FIELDS(SphereCollider, Collider) {
  fields.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius).Unit("world units").Min(0);
}

}  // namespace tuft
