#include "model/TextureColorDrawData.h"

#include <algorithm>
#include <unordered_set>

namespace tuft {
namespace {

bool Usable(const Texture2D* texture) {
  return texture && texture->IsReadable() && texture->Width() > 0 && texture->Height() > 0;
}

std::uint32_t Packed(Color32 c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

Color TextureColorDrawData::PixelOf(const Texture2D* texture, std::int32_t i, std::int32_t j) {
  if (!Usable(texture)) return Color::Clear();
  const int x = std::clamp(i, 0, texture->Width() - 1);
  const int y = std::clamp(j, 0, texture->Height() - 1);
  // Through the 8-bit pixel, so that a cell's colour equals its entry in AllGrassColors exactly.
  return texture->GetPixel32(x, y).ToColor();
}

Color TextureColorDrawData::GrassColor(std::int32_t i, std::int32_t j) {
  return PixelOf(mainGrassTexture.get(), i, j);
}

Color TextureColorDrawData::ParticleColor(std::int32_t i, std::int32_t j) {
  return PixelOf(particleTexture.get(), i, j);
}

std::vector<Color> TextureColorDrawData::AllGrassColors() {
  // The field builds one material per listed colour and looks every cell's colour up in that
  // list, so even without a picture the list holds the one colour the cells then get.
  if (!Usable(mainGrassTexture.get())) return {Color::Clear()};
  std::vector<Color> colors;
  std::unordered_set<std::uint32_t> seen;
  for (Color32 pixel : mainGrassTexture->Pixels32()) {
    if (seen.insert(Packed(pixel)).second) colors.push_back(pixel.ToColor());
  }
  return colors;
}

}  // namespace tuft
