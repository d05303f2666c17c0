#include "engine/audio/Resample.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tuft {
namespace {

// Rounds half away from zero, as std::lround does, without a library call per sample: the
// difference of a double and its truncation is exact.
std::int16_t Interpolate(std::int16_t a, std::int16_t b, double fraction) {
  const double value = a + (b - a) * fraction;
  auto rounded = static_cast<long>(value);
  const double rest = value - static_cast<double>(rounded);
  if (rest >= 0.5) {
    ++rounded;
  } else if (rest <= -0.5) {
    --rounded;
  }
  return static_cast<std::int16_t>(std::clamp(rounded, -32768L, 32767L));
}

}  // namespace

std::size_t ResampledFrameCount(std::size_t frames, int sourceRate, int targetRate, double pitch) {
  assert(sourceRate > 0 && targetRate > 0);
  const double speed = std::fabs(pitch);
  if (frames == 0 || speed < 0.001) return 0;
  const double step = speed * sourceRate / targetRate;
  return static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
}

std::vector<std::int16_t> ResampleToStereo(std::span<const std::int16_t> interleaved, int channels,
                                           int sourceRate, int targetRate, double pitch) {
  assert(channels > 0 && sourceRate > 0 && targetRate > 0);
  const std::size_t width = static_cast<std::size_t>(channels);
  const std::size_t frames = interleaved.size() / width;
  const std::size_t outFrames = ResampledFrameCount(frames, sourceRate, targetRate, pitch);
  if (outFrames == 0) return {};

  const double step = std::fabs(pitch) * sourceRate / targetRate;
  const std::size_t right = channels > 1 ? 1 : 0;
  std::vector<std::int16_t> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Positions come from the index, not a running sum, so long clips do not drift.
    const double position = static_cast<double>(i) * step;
    const auto first = std::min(static_cast<std::size_t>(position), frames - 1);
    const std::size_t second = std::min(first + 1, frames - 1);
    const double fraction = position - static_cast<double>(first);
    const std::int16_t* a = &interleaved[first * width];
    const std::int16_t* b = &interleaved[second * width];
    out[2 * i] = Interpolate(a[0], b[0], fraction);
    out[2 * i + 1] = Interpolate(a[right], b[right], fraction);
  }
  if (pitch < 0) {
    // Reversing frames, not samples, keeps left and right in place.
    for (std::size_t lo = 0, hi = outFrames - 1; lo < hi; ++lo, --hi) {
      std::swap(out[2 * lo], out[2 * hi]);
      std::swap(out[2 * lo + 1], out[2 * hi + 1]);
    }
  }
  return out;
}

}  // namespace tuft
