#pragma once
// Tests of physics layers (0 to 31) against a 32-bit layer set.
#include <cstdint>

namespace tuft {

class LayerMaskUtils {
 public:
  // True when bit `layer` is set in `mask`; false for a layer outside 0..31.
  static constexpr bool InMask(std::uint32_t mask, int layer) {
    if (layer < 0 || layer > 31) return false;
    return (mask | (std::uint32_t{1} << layer)) == mask;
  }
};

}  // namespace tuft
