#pragma once
// A box of the given full size, turned with its object and scaled by its object's scale.
#include "engine/physics/Collider.h"

namespace tuft {

class BoxCollider final : public Collider {
  TUFT_COMPONENT(BoxCollider)
 public:
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);
  ColliderDimensions Dimensions() const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace tuft
