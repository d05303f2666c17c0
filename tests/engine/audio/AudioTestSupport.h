#pragma once
// Helpers for the audio tests: environment switches for SDL's drivers, a temporary folder,
// generated clips and real-time waits.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tuft::test {

// Sets an environment variable while it lives (SDL reads its driver choice from there).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

class AudioTempFolder {
 public:
  AudioTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tuft-audio-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~AudioTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  AudioTempFolder(const AudioTempFolder&) = delete;
  AudioTempFolder& operator=(const AudioTempFolder&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A sine of `hz` at `amplitude` (0..1 of full scale), `channels` identical channels.
inline std::shared_ptr<AudioClip> SineClip(const std::string& name, double hz, double seconds,
                                           double amplitude = 0.5, int channels = 1,
                                           int rate = 44100) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> samples;
  samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const double value =
        amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c)
      samples.push_back(static_cast<std::int16_t>(std::lround(value)));
  }
  return AudioClip::FromSamples(name, std::move(samples), channels, rate);
}

inline void SleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Polls `condition` in real time until it holds or `limit` seconds pass.
inline bool WaitFor(const std::function<bool()>& condition, double limit) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    SleepSeconds(0.005);
  }
  return condition();
}

}  // namespace tuft::test
