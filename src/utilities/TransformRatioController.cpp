/*
 * Rebuilds the local scale from the scale kept by Awake at each update, so corrections never pile
 * up on one another.
 */
#include "utilities/TransformRatioController.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tuft {

void TransformRatioController::Awake() { initialLocalScale_ = transform().LocalScale(); }

void TransformRatioController::OnEnable() { currentSizeNormalized_ = 1; }

void TransformRatioController::Update() { Apply(); }

void TransformRatioController::Apply() {
  Vector3 scale = initialLocalScale_ * currentSizeNormalized_;
  if (Transform* parent = transform().Parent()) {
    const Vector3 parents = parent->LossyScale();
    const float x = std::fabs(parents.x);
    const float y = std::fabs(parents.y);
    // Parents scaled (4, 2) multiply x by 2 / 4, so both axes end up enlarged by 2; equal scales
    // change nothing.
    if (x > y && x > 0) scale.x *= y / x;
    if (y > x && y > 0) scale.y *= x / y;
  }
  transform().SetLocalScale(scale);
}

TUFT_FIELDS(TransformRatioController, Component) {}

}  // namespace tuft
