/*
 * Decodes a picture with SDL_image, converts it to RGBA and copies it into a vector without row
 * padding, so the result owns its pixels and no SDL surface outlives Load.
 */
#include "engine/backend/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace tuft {

std::optional<PngImage> PngImage::Load(const std::filesystem::path& file, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    error = "Cannot read the picture \"" + file.string() + "\": " + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so that a failed conversion does not leak it.
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = "Cannot convert the picture \"" + file.string() + "\": " + SDL_GetError();
    return std::nullopt;
  }
  PngImage image;
  image.width = converted->w;
  image.height = converted->h;
  const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
  image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
  // Copied row by row because the surface's pitch may include padding that `rgba` does not have.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                static_cast<const std::uint8_t*>(converted->pixels) +
                    static_cast<std::ptrdiff_t>(y) * converted->pitch,
                rowBytes);
  }
  SDL_FreeSurface(converted);
  return image;
}

void PngImage::PrepareDecoding() { IMG_Init(IMG_INIT_PNG); }

void PngImage::ReleaseThread() { SDL_TLSCleanup(); }

Pixel PngImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Without padding, pixel (3, 2) of a picture 10 wide is number 23 and starts at byte 92.
  const std::uint8_t* p =
      rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) * 4;
  return Pixel{p[0], p[1], p[2], p[3]};
}

}  // namespace tuft
