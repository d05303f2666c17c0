/*
 * Keeps a box's full size and hands the collider base half of it for building shapes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tuft {

void BoxCollider::SetSize(Vector3 size) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too; zero is
  // allowed.
  if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) {
    Log::Error("BoxCollider on '" + gameObject().Path() +
               "': the size must not be negative; it "
               "stays as it was.");
    return;
  }
  size_ = size;
  DimensionsChanged();
}

ColliderDimensions BoxCollider::Dimensions() const { return {ColliderShape::Box, size_ * 0.5f, 0}; }

TUFT_FIELDS(BoxCollider, Collider) {
  fields.Property("size", &BoxCollider::Size, &BoxCollider::SetSize).Unit("world units, full extents");
}

}  // namespace tuft
