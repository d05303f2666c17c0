#pragma once
// A sound: decoded 16-bit PCM with its rate and channel count, loaded from a WAV file or given as
// samples. The clip also owns the copies the mixer plays: one per pitch step (0.01), resampled to
// the mixer's format on first use and kept for the next play. While the open device is one nobody
// hears (the dummy driver) a play resamples nothing: its copy is silence of the same length, so
// voices keep their timing. Shared by every source that plays it; a clip that goes away silences
// its sounds first. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace tuft {

class AudioClip {
 public:
  // The clip of a WAV file (any format SDL decodes: 8/16/32-bit integer or float PCM), named after
  // the file's stem; nullptr with an error logged when the file cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name,
                                                 std::span<const std::uint8_t> bytes);
  // Interleaved frames of `channels` (1 to 8) samples at `frequency` Hz (1000 to 192000);
  // nullptr with an error logged for anything else.
  static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                std::vector<std::int16_t> interleaved, int channels,
                                                int frequency);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  float Length() const;  // seconds at pitch 1
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  std::span<const std::int16_t> Samples() const { return samples_; }

  // Pitches are clamped to [-3, 3] and rounded to this step before resampling.
  static constexpr float kPitchStep = 0.01f;
  // Enough for the random pitch ranges of the sound catalogue (a few dozen steps wide).
  static constexpr std::size_t kMaxCachedPitches = 48;
  // The sound as the mixer plays it at `pitch`: stereo at the mixer's rate; empty at pitch 0.
  std::span<const std::int16_t> MixerSamples(float pitch);
  std::size_t CachedPitchCount() const { return variants_.size(); }

 private:
  friend class AudioSource;
  struct Variant;

  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
  // The mixer's chunk for `pitch`, or nullptr when there is nothing to play.
  Mix_Chunk* Chunk(float pitch);
  // With `heard` the copy carries its real samples; without, it may stay silent.
  Variant* FindOrMake(float pitch, bool heard);
  void Fill(Variant& variant);
  bool IsNative(int step) const;
  bool IsSounding() const;

  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_;
  int frequency_;
  std::vector<std::unique_ptr<Variant>> variants_;
  std::uint64_t useCounter_ = 0;
};

}  // namespace tuft
