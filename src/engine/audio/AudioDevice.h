#pragma once
// The audio output: SDL's audio subsystem and the mixer, opened once by the app (or a test) and
// closed at the end. Without a usable device it falls back to SDL's dummy driver with one warning,
// so the game runs the same, silently; tests and headless runs pick the dummy or disk driver
// through SDL_AUDIODRIVER. One device is open at a time. Main thread only.
#include <string>

namespace tuft {

class AudioDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;  // stereo, signed 16-bit samples
  static constexpr int kVoices = 64;   // mixer channels: sounds that can play at once
  static constexpr int kBufferFrames = 1024;

  AudioDevice() = default;
  ~AudioDevice();  // closes
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True once the mixer is open, on the chosen driver or on the dummy one. False (logged) when
  // even the dummy driver fails or another device is open. Opening an open device does nothing.
  bool Open();
  // Stops every sound and releases the device.
  void Close();
  bool IsOpen() const { return open_; }
  // True while any device is open.
  static bool AnyOpen();
  // The SDL driver in use ("pulseaudio", "dummy", "disk", ...), empty while closed.
  std::string DriverName() const;
  bool FellBackToDummy() const { return fellBack_; }
  // Sounds playing right now over all sources (0 while closed).
  static int ActiveVoices();

  // The global output volume (0..1); the same setting as AudioListener::SetVolume.
  static void SetMasterVolume(float volume);
  static float MasterVolume();

 private:
  bool open_ = false;
  bool fellBack_ = false;
};

}  // namespace tuft
