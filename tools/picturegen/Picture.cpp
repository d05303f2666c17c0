/*
 * Steps a seeded random generator and stores a picture as one vector, row after row from the
 * bottom.
 */
#include "Picture.h"

namespace tuft::picturegen {

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result never rounds up to 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

int Rng::Below(int bound) {
  return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(bound));
}

Picture::Picture(int width, int height, Color fill)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), fill) {}

// No range check, unlike Set: (x, y) must be Inside.
Color Picture::At(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

void Picture::Set(int x, int y, Color color) {
  if (Inside(x, y)) cells_[static_cast<std::size_t>(y * width_ + x)] = color;
}

}  // namespace tuft::picturegen
