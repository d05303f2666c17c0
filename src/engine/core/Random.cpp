/*
 * Turns the generator's raw 64-bit draws into evenly spread integers and doubles, and reaches the
 * running engine's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace tuft {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: the span from INT_MIN to INT_MAX does not fit an int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

double Random::NextDouble() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

Random& Random::Shared() { return Engine::Current().Rng(); }

}  // namespace tuft
