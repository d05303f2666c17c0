#pragma once
// A render target in memory, drawn by SDL's software renderer: screenshots of headless runs and
// pixel checks in tests. Needs no display and no video driver.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Draw2D.h"

namespace tuft {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

class OffscreenCanvas {
 public:
  // Null with `error` set when the size is not usable (each side 1 to 16384) or SDL refuses.
  static std::unique_ptr<OffscreenCanvas> Create(int width, int height, std::string& error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  Draw2D& Draw() { return *draw_; }
  int Width() const;
  int Height() const;
  // What has been drawn so far; transparent black outside the canvas.
  Pixel PixelAt(int x, int y) const;
  // Writes the canvas as a PNG file; false with `error` set when the file cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  struct Surface;
  explicit OffscreenCanvas(std::unique_ptr<Surface> surface);

  std::unique_ptr<Surface> surface_;
  std::unique_ptr<Draw2D> draw_;
};

}  // namespace tuft
