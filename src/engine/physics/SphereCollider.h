#pragma once
// A sphere; its world radius is the radius times the largest of the object's scale factors.
#include "engine/physics/Collider.h"

namespace tuft {

class SphereCollider final : public Collider {
  TUFT_COMPONENT(SphereCollider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderDimensions Dimensions() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tuft
