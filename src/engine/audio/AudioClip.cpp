/*
 * Turns WAV data or raw samples into a checked clip and keeps versions of it ready for the mixer,
 * one per pitch step. Loading runs through FromReader and ToSigned16 into FromSamples, where the
 * limits are checked. Playing runs through FindOrMake, which reuses a variant or starts one on
 * shared silence, and Fill then puts in the real samples. Chunks only point at their samples, so a
 * buffer has to stay in place for as long as a channel reads it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerChannels.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"

namespace tuft {

// One version of the sound at one pitch step. Variants are held by unique_ptr so that the address
// of chunk, which is handed to the mixer, does not change when variants_ grows.
struct AudioClip::Variant {
  int step = 0;                   // pitch / kPitchStep
  std::vector<std::int16_t> pcm;  // empty when the clip's own samples are already the mixer's
  // The chunk plays shared silence of the sound's length: made while nobody hears the device,
  // and given the real samples once someone asks for them and no channel reads the silence.
  bool silent = false;
  Mix_Chunk chunk{};
  // Value of useCounter_ at the latest request; the smallest one marks the variant that was unused
  // the longest.
  std::uint64_t lastUse = 0;
};

namespace {

// Limits enforced by FromSamples. Its error messages repeat them as plain numbers, so change both
// together.
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;
constexpr int kMaxChannels = 8;

// Zeros for the chunks of silent variants, at least `samples` long. Buffers are never freed or
// moved, as chunks point into them; calloc leaves a large one to zero pages that cost no memory.
std::int16_t* Silence(std::size_t samples) {
  static std::vector<std::unique_ptr<std::int16_t, decltype(&std::free)>> buffers;
  static std::size_t longest = 0;
  if (buffers.empty() || samples > longest) {
    // At least doubling keeps the number of retained buffers low: after a buffer of 1000 samples,
    // a request for 1200 allocates 2000, which then serves a request for 1800 as well.
    longest = std::max(samples, 2 * longest);
    auto* zeros = static_cast<std::int16_t*>(std::calloc(longest, sizeof(std::int16_t)));
    buffers.emplace_back(zeros, &std::free);
  }
  return buffers.back().get();
}

// The decoded buffer of SDL_LoadWAV_RW as 16-bit samples of the same rate and channels.
bool ToSigned16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length,
                std::vector<std::int16_t>& out, std::string& error) {
  SDL_AudioCVT cvt;
  // Only the sample format changes here. Rate and channels are the same on both sides, since
  // resampling has to wait until the pitch is known.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                        spec.freq) < 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest stage of the conversion: 1000 bytes
  // of 8-bit sound need room for 2000 as 16-bit.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL sets len_cvt only when it converts; otherwise the input length stands. The division below
  // drops an odd last byte, so 5 bytes give 2 samples.
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  out.resize(bytes / sizeof(std::int16_t));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(std::int16_t));
  return true;
}

std::shared_ptr<AudioClip> FromReader(std::string name, SDL_RWops* reader,
                                      const std::string& origin) {
  if (!reader) {
    Log::Error("[AudioClip - Load] Could not open " + origin + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The argument 1 makes SDL close the reader whether or not loading succeeds, so no path here
  // closes it.
  if (!SDL_LoadWAV_RW(reader, 1, &spec, &data, &length)) {
    Log::Error("[AudioClip - Load] " + origin + " is not a readable WAV file: " + SDL_GetError());
    return nullptr;
  }
  std::vector<std::int16_t> samples;
  std::string error;
  const bool converted = ToSigned16(spec, data, length, samples, error);
  SDL_FreeWAV(data);
  if (!converted) {
    Log::Error("[AudioClip - Load] Could not convert " + origin + " to 16-bit samples: " + error);
    return nullptr;
  }
  return AudioClip::FromSamples(std::move(name), std::move(samples), spec.channels, spec.freq);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  const std::string origin = "\"" + file.string() + "\"";
  return FromReader(file.stem().string(), SDL_RWFromFile(file.string().c_str(), "rb"), origin);
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name,
                                                   std::span<const std::uint8_t> bytes) {
  // Composed before the call below, which moves name away.
  const std::string origin = "the WAV data of \"" + name + "\"";
  return FromReader(std::move(name),
                    SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), origin);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> interleaved,
                                                  int channels, int frequency) {
  const std::string what = "[AudioClip - FromSamples] Clip \"" + name + "\": ";
  if (channels < 1 || channels > kMaxChannels) {
    Log::Error(what + std::to_string(channels) + " channels; a clip has 1 to 8.");
    return nullptr;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    Log::Error(what + "a rate of " + std::to_string(frequency) + " Hz; use 1000 to 192000 Hz.");
    return nullptr;
  }
  // Five samples cannot form stereo frames and are refused. An empty list passes and gives a clip
  // of length 0, for which FindOrMake returns nullptr.
  if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error(what + std::to_string(interleaved.size()) + " samples do not make whole frames of " +
               std::to_string(channels) + " channels.");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency) {}

AudioClip::~AudioClip() {
  // This runs before the members are destroyed, so a channel still reading a chunk is stopped
  // while the samples exist.
  for (const auto& variant : variants_) mixer::StopChunk(variant->chunk);
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(FrameCount()) / frequency_);
}

std::span<const std::int16_t> AudioClip::MixerSamples(float pitch) {
  Variant* variant = FindOrMake(pitch, true);
  if (!variant) return {};
  // The chunk may still point at silence that a channel is reading, although Fill has already made
  // the real samples, so pcm is preferred.
  if (!variant->pcm.empty()) return variant->pcm;
  return {reinterpret_cast<const std::int16_t*>(variant->chunk.abuf),
          variant->chunk.alen / sizeof(std::int16_t)};
}

Mix_Chunk* AudioClip::Chunk(float pitch) {
  Variant* variant = FindOrMake(pitch, mixer::IsAudible());
  return variant ? &variant->chunk : nullptr;
}

// Step 100 is pitch 1. When rate and channel count match the mixer's too, samples_ can be played
// directly without a copy.
bool AudioClip::IsNative(int step) const {
  return step == 100 && channels_ == AudioDevice::kChannels &&
         frequency_ == AudioDevice::kFrequency;
}

// Works in two stages: the samples are computed once, then the chunk is pointed at them if no
// channel is reading it. Otherwise silent stays true and the next heard request tries the swap
// again. The chunk's length is not touched, so the resampled size has to agree with the one
// FindOrMake computed.
void AudioClip::Fill(Variant& variant) {
  if (!IsNative(variant.step) && variant.pcm.empty()) {
    variant.pcm = ResampleToStereo(samples_, channels_, frequency_, AudioDevice::kFrequency,
                                   variant.step * 0.01);
  }
  if (variant.silent && !mixer::IsChunkSounding(variant.chunk)) {
    std::int16_t* data = IsNative(variant.step) ? samples_.data() : variant.pcm.data();
    variant.chunk.abuf = reinterpret_cast<Uint8*>(data);
    variant.silent = false;
  }
}

AudioClip::Variant* AudioClip::FindOrMake(float pitch, bool heard) {
  const float clamped = std::clamp(pitch, -3.0f, 3.0f);
  // Pitch 1.234 becomes step 123 and shares the variant of 1.23, while 0.004 becomes step 0 and
  // yields nothing to play. Negative pitches get steps of their own, such as -100 for -1.
  const int step = static_cast<int>(std::lround(clamped / kPitchStep));
  if (step == 0 || samples_.empty()) return nullptr;
  for (const auto& variant : variants_) {
    if (variant->step == step) {
      variant->lastUse = ++useCounter_;
      if (heard && variant->silent) Fill(*variant);
      return variant.get();
    }
  }
  if (variants_.size() >= kMaxCachedPitches) {
    // The least recently used copy that no channel is reading makes room; while every copy
    // sounds the cache grows past its size for a moment instead of cutting a sound short.
    auto victim = variants_.end();
    for (auto it = variants_.begin(); it != variants_.end(); ++it) {
      if (mixer::IsChunkSounding((*it)->chunk)) continue;
      if (victim == variants_.end() || (*it)->lastUse < (*victim)->lastUse) victim = it;
    }
    if (victim != variants_.end()) {
      // The erase destroys the chunk, so the mixer has to let go of it first.
      mixer::StopChunk((*victim)->chunk);
      variants_.erase(victim);
    }
  }
  auto variant = std::make_unique<Variant>();
  variant->step = step;
  variant->lastUse = ++useCounter_;
  // Counts single samples, not frames: 500 resampled stereo frames make 1000 samples, and so 2000
  // bytes in alen.
  const std::size_t samples =
      IsNative(step) ? samples_.size()
                     : 2 * ResampledFrameCount(FrameCount(), frequency_, AudioDevice::kFrequency,
                                               step * 0.01);
  variant->silent = true;
  variant->chunk.allocated = 0;  // the clip owns the samples; the mixer never frees them
  variant->chunk.abuf = reinterpret_cast<Uint8*>(Silence(samples));
  variant->chunk.alen = static_cast<Uint32>(samples * sizeof(std::int16_t));
  variant->chunk.volume = MIX_MAX_VOLUME;
  // A native copy is the clip itself, so even an unheard one costs nothing to fill.
  if (heard || IsNative(step)) Fill(*variant);
  variants_.push_back(std::move(variant));
  return variants_.back().get();
}

bool AudioClip::IsSounding() const {
  return std::any_of(variants_.begin(), variants_.end(),
                     [](const auto& variant) { return mixer::IsChunkSounding(variant->chunk); });
}

}  // namespace tuft
