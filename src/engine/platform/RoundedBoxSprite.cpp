/*
 * Draws white rounded boxes pixel by pixel into textures and shares them by size and radius. The
 * public function first brings its arguments into range, then looks in the cache, and only then
 * paints. The drawing code relies on that limiting of the radius.
 */
#include "engine/platform/RoundedBoxSprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace tuft {
namespace {

// Coverage of the pixel centred at (x, y) by the box: 1 inside, fading over one pixel at the
// rounded corners.
float Coverage(float x, float y, float width, float height, float radius) {
  // The nearest point of the box shrunk by the radius on each side. With radius 36, a pixel at x
  // 0.5 on a straight edge is 35.5 away and gets full coverage; the corner pixel (0.5, 0.5) is
  // about 50.2 away and gets 0. std::clamp needs the radius to be at most half of each side.
  const float cx = std::clamp(x, radius, width - radius);
  const float cy = std::clamp(y, radius, height - radius);
  const float distance = std::hypot(x - cx, y - cy);
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<Sprite> Make(int width, int height, int radius) {
  auto texture = Texture2D::Create(width, height, "Rounded Box");
  if (!texture) return nullptr;
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const auto r = static_cast<float>(radius);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Radius 0 is handled apart, since the formula would give each pixel a coverage of 0.5.
      const float alpha =
          r > 0 ? Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, w, h, r) : 1;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] =
          Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255)));
    }
  }
  texture->SetPixels32(pixels);
  texture->Apply();
  return Sprite::Create(std::move(texture), "Rounded Box");
}

}  // namespace

std::shared_ptr<Sprite> RoundedBoxSprite(int width, int height, int radius) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  // Weak pointers let a box go when its last user drops it; the next request then paints it again.
  static std::map<std::tuple<int, int, int>, std::weak_ptr<Sprite>> made;
  const auto key = std::make_tuple(width, height, radius);
  if (auto known = made[key].lock()) return known;
  auto sprite = Make(width, height, radius);
  made[key] = sprite;
  return sprite;
}

}  // namespace tuft
