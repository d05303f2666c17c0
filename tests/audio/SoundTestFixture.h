#pragma once
// A current engine, an open audio device on the dummy driver (which consumes sound in real time,
// so a two-second sine is still sounding whenever a test looks), an empty store, and helpers that
// build catalogues, players and a controller as the scene does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/AudioSourceListener.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "audio/SoundSettings.h"
#include "audio/SoundsController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ScopedEnvironment.h"

namespace tuft::soundtest {

inline std::shared_ptr<AudioClip> Sine(const std::string& name, double seconds, double hz = 440) {
  constexpr int kRate = 22050;
  const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
  }
  return AudioClip::FromSamples(name, std::move(samples), 1, kRate);
}

// An enabled entry at half volume with one clip.
inline Sound Entry(SoundType type, std::shared_ptr<AudioClip> clip) {
  Sound sound;
  sound.soundType = type;
  sound.isSoundEnabled = true;
  sound.audioClip = std::move(clip);
  sound.soundVolume = 0.5f;
  return sound;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.Set("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(device_.Open());
    PlayerPrefs::DeleteAll();
    AudioListener::SetVolume(1.0f);
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    AudioListener::SetVolume(1.0f);
  }

  std::shared_ptr<SoundSettings> Catalogue(std::vector<Sound> sounds, float masterVolume = 1.0f) {
    auto settings = std::make_shared<SoundSettings>();
    settings->masterVolume = masterVolume;
    settings->sounds = std::move(sounds);
    return settings;
  }

  // A player on its own object, as the sound manager makes them.
  AudioSourceListener* Player(const std::shared_ptr<SoundSettings>& settings, SoundType type) {
    GameObject* object = GameObject::Create(SoundTypeName(type));
    object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<AudioSourceListener>();
    player->Initialize(settings, type);
    return player;
  }

  // A controller that wakes with its fields set, over a catalogue whose players are built.
  SoundsController* Controller(const std::shared_ptr<SoundSettings>& settings,
                               std::vector<SoundsController::SoundSetting> intervals = {}) {
    settings->OnLoad();
    GameObject* object = GameObject::Create("SoundsController");
    object->SetActive(false);
    auto* controller = object->AddComponent<SoundsController>();
    controller->soundSettings = settings;
    controller->sounds = std::move(intervals);
    object->SetActive(true);
    return controller;
  }

  // Runs frames of `step` seconds until `seconds` more of game time have passed.
  void Advance(double seconds, float step = 0.01f) {
    const double until = Time::TimeSinceStart() + seconds - 1e-6;
    while (Time::TimeSinceStart() < until) engine_.Frame(step);
  }

  testing::ScopedEnvironment environment_;
  Engine engine_;
  AudioDevice device_;
  std::shared_ptr<AudioClip> long_ = Sine("long", 2.0);
};

}  // namespace tuft::soundtest
