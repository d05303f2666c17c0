#pragma once
// A set of physics layers, one bit per layer; converts to and from the plain 32-bit value that
// designer data and queries use.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tuft {

struct LayerMask {
  // Scene files name the layers (engine/physics/LayerMaskField.h) rather than write the number.
  static constexpr bool kOwnFieldForm = true;
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}
  constexpr operator std::uint32_t() const { return value; }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (std::uint32_t{1} << layer)) != 0;
  }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(std::uint32_t{1} << layer) : LayerMask();
  }
  static constexpr LayerMask Everything() { return LayerMask(~std::uint32_t{0}); }
  static constexpr LayerMask Nothing() { return LayerMask(); }

  // The mask of the named layers; an unknown name is logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
};

}  // namespace tuft
