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
  // Safe on several threads at once once PrepareDecoding has run.
  static std::optional<PngImage> Load(const std::filesystem::path& file, std::string& error);
  // Loads the PNG decoder, which Load's first call would otherwise do, so that loads on several
  // threads never race to load it (later calls find it loaded and only set the same flag again).
  static void PrepareDecoding();
  // Frees what decoding kept for the calling thread (SDL's error text); a worker thread that
  // loaded pictures calls it before it ends.
  static void ReleaseThread();
  // Transparent black outside the picture.
  Pixel At(int x, int y) const;
};

}  // namespace tuft
