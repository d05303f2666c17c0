#pragma once
// The one seedable random generator the app owns; a seed makes a run repeatable.
#include <cstdint>
#include <random>

namespace tuft {

class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive]. Inline with Value: a burst of particles draws
  // several for each of them.
  float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
  }
  // A float in [0, 1].
  float Value() {
    // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
    return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
  }
  double NextDouble();  // [0, 1)

  std::mt19937_64& Engine() { return engine_; }

  // The current engine's generator.
  static Random& Shared();

 private:
  std::mt19937_64 engine_;
};

}  // namespace tuft
