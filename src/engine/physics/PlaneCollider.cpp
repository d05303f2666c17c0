/*
 * Reports the plane as a shape kind with zeroed dimensions.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/core/Fields.h"

namespace tuft {

ColliderDimensions PlaneCollider::Dimensions() const { return {ColliderShape::Plane, {}, 0}; }

TUFT_FIELDS(PlaneCollider, Collider) {}

}  // namespace tuft
