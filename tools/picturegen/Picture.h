#pragma once
// A picture being painted: one colour per cell, x to the right and y upwards from the bottom-left
// cell, as the game reads field textures (cell (i, j) of the field is pixel (i, j)).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tuft::picturegen {

// splitmix64: the same numbers on every machine, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Unit();         // [0, 1)
  int Below(int bound);  // [0, bound)

 private:
  std::uint64_t state_;
};

class Picture {
 public:
  Picture(int width, int height, Color fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Color At(int x, int y) const;
  // Ignored outside the picture.
  void Set(int x, int y, Color color);
  const std::vector<Color>& Cells() const { return cells_; }  // bottom row first

 private:
  int width_;
  int height_;
  std::vector<Color> cells_;
};

}  // namespace tuft::picturegen
