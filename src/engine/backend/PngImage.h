#pragma once
// A picture read back from a PNG file as RGBA pixels: screenshots checked by tests and tools.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/OffscreenCanvas.h"

namespace tuft {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  // Nothing, with `error` set, when the file is missing or not a picture.
  static std::optional<PngImage> Load(const std::filesystem::path& file, std::string& error);
  // Transparent black outside the picture.
  Pixel At(int x, int y) const;
};

}  // namespace tuft
