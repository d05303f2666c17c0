#include "engine/physics/PlaneCollider.h"

namespace tuft {

ColliderDimensions PlaneCollider::Dimensions() const { return {ColliderShape::Plane, {}, 0}; }

}  // namespace tuft
