#pragma once
// The desktop window: an SDL2 window (resizable) with an accelerated renderer, or the software
// one where there is none. It feeds the left mouse button (and the mouse events SDL makes from
// touches) to Input, keeps Screen at the drawable size, reports minimise and restore (and the
// mobile background events) as going to and from the background, and paces frames to
// Time::TargetFrameRate() (60 when the game asks for the platform default).
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/WindowPlacement.h"

namespace tuft {

struct WindowSettings {
  std::string title = "Tuftmire";
  int width = 540;
  int height = 960;
  // False: frames follow each other as fast as the machine allows (for timing the frame).
  bool paced = true;
  // Where the window opens (window coordinates), moved onto a display there is when it would
  // not show; centred when unset. With fitSize the size shrinks to that display too (a size from
  // the save, not one the player asked for).
  std::optional<int> x;
  std::optional<int> y;
  bool fitSize = false;
};

// Where the last drawn frame's time went, in wall seconds: building and queueing the drawing
// (the scene's own work), and presenting it (where the renderer rasterises what was queued).
struct WindowFrameTiming {
  double drawSeconds = 0;
  double presentSeconds = 0;
};

class WindowBackend final : public Backend {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // Null with one line in `error` when there is no display or SDL cannot open a window; the
  // line names --headless and xvfb-run.
  static std::unique_ptr<WindowBackend> Create(const WindowSettings& settings, std::string& error);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool IsHeadless() const override { return false; }
  void PumpEvents(const BackendEvents& events, bool wait) override;
  float NextFrameDelta() override;
  void RestartPacing() override;
  FrameRenderer* Renderer() override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

  // The SDL renderer's name ("opengl", "software", ...).
  std::string RendererName() const;
  // Where the window stands now, to open there next time; nothing while it is minimised.
  std::optional<WindowPlacement> Placement() const;
  WindowFrameTiming LastFrameTiming() const;
  // Every frame from now on advances the game by `seconds` however long it took (none: by the
  // time it took): under a profiler, where frames run a hundred times slower, the game then does
  // a real frame's work per frame.
  void SetFixedFrameDelta(std::optional<float> seconds);

 private:
  struct Window;
  explicit WindowBackend(std::unique_ptr<Window> window);

  std::unique_ptr<Window> window_;
};

}  // namespace tuft
