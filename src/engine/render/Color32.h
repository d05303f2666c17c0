#pragma once
// A colour of four 8-bit channels: how texture pixels are kept. Conversion from Color clamps each
// channel to 0..1 and rounds to the nearest step.
#include <cstdint>

#include "engine/core/Math.h"

namespace tuft {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                    std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color32&) const = default;

  static Color32 From(Color color);
  Color ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
  }
};

}  // namespace tuft
