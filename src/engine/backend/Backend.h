#pragma once
// The platform side of the frame loop: window or headless. The app's loop asks the backend for
// events and for the length of each frame, and runs Engine::Frame with it; the backend's
// renderer (when it has one) draws the frame inside Engine::Frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tuft {

class FrameRenderer;

// What the platform tells the app between frames. Pointer input goes straight to Input::Push and
// size changes to Screen::SetSize.
struct BackendEvents {
  std::function<void(bool background)> backgroundChanged;  // minimised or restored
  std::function<void()> closeRequested;                    // window closed, SIGINT, SIGTERM
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual bool IsHeadless() const = 0;
  // Handles what happened since the last call. With `wait` (the app is in the background and runs
  // no frames) it sleeps until something happens or a short while has passed.
  virtual void PumpEvents(const BackendEvents& events, bool wait) = 0;
  // The real seconds of the frame about to run: waits as the pacing requires first.
  virtual float NextFrameDelta() = 0;
  // The app came back from the background: the next frame must not count the time away.
  virtual void RestartPacing() = 0;
  // Draws every frame (installed with Engine::SetRenderer); null when frames are not drawn.
  virtual FrameRenderer* Renderer() = 0;
  // Draws the scene as it stands and writes it as a PNG of the screen size.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace tuft
