#pragma once
// Turns decoded 16-bit PCM into the mixer's format (stereo at the mixer's rate) at a given pitch,
// by linear interpolation: the mixer has no pitch control of its own, so a pitched sound is a
// resampled copy of its clip.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tuft {

// `interleaved` holds frames of `channels` samples at `sourceRate` Hz. Mono is copied to both
// sides; of more channels the first two are kept. Pitch p plays p times faster (and p times
// higher); a negative pitch plays backwards; |pitch| below 0.001 gives nothing.
// The frames ResampleToStereo makes of `frames` source frames (0 when it makes none).
std::size_t ResampledFrameCount(std::size_t frames, int sourceRate, int targetRate, double pitch);

std::vector<std::int16_t> ResampleToStereo(std::span<const std::int16_t> interleaved, int channels,
                                           int sourceRate, int targetRate, double pitch);

}  // namespace tuft
