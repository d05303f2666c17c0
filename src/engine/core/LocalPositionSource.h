#pragma once
// Something that knows where a transform stands without writing it every frame: a transform whose
// local position is deferred to a source asks it at every read instead (Transform::Defer...).
#include <cstdint>

#include "engine/core/Math.h"

namespace tuft {

class LocalPositionSource {
 public:
  // The local position, now, of the transform deferred with `key`.
  virtual Vector3 DeferredLocalPosition(std::uint32_t key) const = 0;
  // Someone else set the transform's local position: the deferral with `key` is gone, and the
  // transform holds that position.
  virtual void DeferralOverridden(std::uint32_t key) = 0;

 protected:
  ~LocalPositionSource() = default;
};

}  // namespace tuft
