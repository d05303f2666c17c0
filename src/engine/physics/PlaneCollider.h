#pragma once
// An infinite ground: the plane through the collider's centre whose normal is the object's up
// direction. Everything below it counts as inside. Always static: with a Rigidbody on the same
// object it stays where it is registered (logged).
#include "engine/physics/Collider.h"

namespace tuft {

class PlaneCollider final : public Collider {
  TUFT_COMPONENT(PlaneCollider)
 public:
  ColliderDimensions Dimensions() const override;
};

}  // namespace tuft
