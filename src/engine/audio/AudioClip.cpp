#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerChannels.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"

namespace tuft {

struct AudioClip::Variant {
  int step = 0;                   // pitch / kPitchStep
  std::vector<std::int16_t> pcm;  // empty when the clip's own samples are already the mixer's
  Mix_Chunk chunk{};
  std::uint64_t lastUse = 0;
};

namespace {

constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;
constexpr int kMaxChannels = 8;

// The decoded buffer of SDL_LoadWAV_RW as 16-bit samples of the same rate and channels.
bool ToSigned16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length,
                std::vector<std::int16_t>& out, std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                        spec.freq) < 0) {
    error = SDL_GetError();
    return false;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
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
  for (const auto& variant : variants_) mixer::StopChunk(variant->chunk);
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(FrameCount()) / frequency_);
}

std::span<const std::int16_t> AudioClip::MixerSamples(float pitch) {
  Variant* variant = FindOrMake(pitch);
  if (!variant) return {};
  return {reinterpret_cast<const std::int16_t*>(variant->chunk.abuf),
          variant->chunk.alen / sizeof(std::int16_t)};
}

Mix_Chunk* AudioClip::Chunk(float pitch) {
  Variant* variant = FindOrMake(pitch);
  return variant ? &variant->chunk : nullptr;
}

AudioClip::Variant* AudioClip::FindOrMake(float pitch) {
  const float clamped = std::clamp(pitch, -3.0f, 3.0f);
  const int step = static_cast<int>(std::lround(clamped / kPitchStep));
  if (step == 0 || samples_.empty()) return nullptr;
  for (const auto& variant : variants_) {
    if (variant->step == step) {
      variant->lastUse = ++useCounter_;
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
      mixer::StopChunk((*victim)->chunk);
      variants_.erase(victim);
    }
  }
  auto variant = std::make_unique<Variant>();
  variant->step = step;
  variant->lastUse = ++useCounter_;
  const bool native =
      step == 100 && channels_ == AudioDevice::kChannels && frequency_ == AudioDevice::kFrequency;
  if (!native) {
    variant->pcm =
        ResampleToStereo(samples_, channels_, frequency_, AudioDevice::kFrequency, step * 0.01);
  }
  std::int16_t* data = native ? samples_.data() : variant->pcm.data();
  const std::size_t count = native ? samples_.size() : variant->pcm.size();
  variant->chunk.allocated = 0;  // the clip owns the samples; the mixer never frees them
  variant->chunk.abuf = reinterpret_cast<Uint8*>(data);
  variant->chunk.alen = static_cast<Uint32>(count * sizeof(std::int16_t));
  variant->chunk.volume = MIX_MAX_VOLUME;
  variants_.push_back(std::move(variant));
  return variants_.back().get();
}

bool AudioClip::IsSounding() const {
  return std::any_of(variants_.begin(), variants_.end(),
                     [](const auto& variant) { return mixer::IsChunkSounding(variant->chunk); });
}

}  // namespace tuft
