/*
 * Opens an SDL window with a renderer, turns SDL's events into input and background changes, times
 * the frames, and draws or saves them. The state lives in the private Window struct, which owns
 * the SDL handles and releases them in its destructor; WindowBackend's methods work on that
 * struct. PumpEvents drains SDL's queue through Window::Handle, NextFrameDelta sleeps until a
 * frame is due and measures the step, and Render draws and presents. The field lastStart links
 * them: going to the foreground or calling RestartPacing makes it negative, and the next
 * NextFrameDelta then starts a new schedule.
 */
#include "engine/backend/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/SceneFrame.h"
#include "engine/backend/SdlDraw2D.h"
#include "engine/backend/SdlPng.h"
#include "engine/core/FrameServices.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

constexpr const char* kWithoutWindow =
    "run without a window with --headless (tuftmire --headless --seconds 10), or inside a "
    "virtual display with xvfb-run (xvfb-run -a tuftmire)";

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

// The usable area of every display, where a window may stand.
std::vector<WindowPlacement> UsableDisplays() {
  std::vector<WindowPlacement> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    // A display that cannot be queried or has no area is left out. If none remain, the empty list
    // makes FitToDisplays return the wanted placement unchanged.
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  return displays;
}

// The steady clock does not jump when the system time is changed, so the differences taken from it
// are never negative.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct WindowBackend::Window final : FrameRenderer {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Draw2D> draw;
  bool background = false;
  bool screenSaverDisabled = false;
  // Start of the previous frame in SteadySeconds, or negative when there is none to measure from.
  double lastStart = -1;
  double nextStart = 0;
  bool paced = true;
  // When set, replaces the measured step that NextFrameDelta returns between two frames.
  std::optional<float> fixedDelta;
  WindowFrameTiming timing;
  // Where the window stood before F11 made it fill its display: what the save keeps.
  std::optional<WindowPlacement> windowed;

  ~Window() override {
    // The drawing object is bound to the renderer, so it goes first, then the renderer, then the
    // window it draws into. The handles may still be null here, when Create gives up halfway.
    draw.reset();
    if (screenSaverDisabled) SDL_EnableScreenSaver();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Render() override {
    const double start = SteadySeconds();
    DrawSceneFrame(*draw);
    const double drawn = SteadySeconds();
    SDL_RenderPresent(renderer);
    timing = {drawn - start, SteadySeconds() - drawn};
  }

  void UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // If the query fails or reports no area, Screen keeps its last size, so ToPixels does not
    // scale by zero.
    if (width > 0 && height > 0) Screen::SetSize(width, height);
  }

  // Window coordinates to drawable pixels (they differ on high-density displays).
  Vector2 ToPixels(int x, int y) const {
    int windowWidth = 1;
    int windowHeight = 1;
    // A window 540 wide with a drawable 1080 wide gives a scale of 2, so x = 100 becomes pixel
    // 200. The max with 1 keeps the division defined.
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const float scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, windowWidth));
    const float scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, windowHeight));
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
  }

  WindowPlacement CurrentPlacement() const {
    WindowPlacement placement;
    SDL_GetWindowPosition(window, &placement.x, &placement.y);
    SDL_GetWindowSize(window, &placement.width, &placement.height);
    return placement;
  }

  // F11: the desktop's full screen (the display's own mode, no mode switch) and back.
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Read before the switch, because afterwards the window reports the full-screen size. It is
    // stored only once SDL has accepted the switch, so a failure leaves `windowed` as it was.
    const std::optional<WindowPlacement> before =
        full ? windowed : std::optional<WindowPlacement>(CurrentPlacement());
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(std::string("[Window] Cannot switch full screen: ") + SDL_GetError());
      return;
    }
    windowed = full ? std::nullopt : before;
    UpdateScreenSize();
  }

  void SetBackground(bool value, const BackendEvents& events) {
    // Several events can report the same change, such as a restore followed by a maximise; the
    // callback runs only when the state really flips.
    if (background == value) return;
    background = value;
    // Forgets the last frame start, so the time spent in the background does not come back as one
    // huge step.
    if (!value) lastStart = -1;
    if (events.backgroundChanged) events.backgroundChanged(value);
  }

  void Handle(const SDL_Event& event, const BackendEvents& events) {
    switch (event.type) {
      case SDL_QUIT:
        if (events.closeRequested) events.closeRequested();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetBackground(true, events);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetBackground(false, events);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
          case SDL_WINDOWEVENT_MINIMIZED: SetBackground(true, events); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: SetBackground(false, events); break;
          default: break;
        }
        break;
      // Touches arrive as the mouse events SDL makes from them; finger events are not used.
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          Input::Push({PointerEvent::Kind::Down, ToPixels(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          Input::Push({PointerEvent::Kind::Up, ToPixels(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        Input::Push({PointerEvent::Kind::Move, ToPixels(event.motion.x, event.motion.y)});
        break;
      case SDL_KEYDOWN:
        // Holding a key down makes SDL repeat the event. Without this, a held F11 would keep
        // switching full screen on and off.
        if (event.key.repeat) break;
        switch (event.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK: Input::PushBack(); break;
          case SDLK_F11: ToggleFullScreen(); break;
          case SDLK_F12: Input::PushKey(Key::F12); break;
          default: break;
        }
        break;
      case SDL_MOUSEWHEEL: {
        // The wheel acts where the pointer is: bring the position along before the turn.
        Input::Push({PointerEvent::Kind::Move, ToPixels(event.wheel.mouseX, event.wheel.mouseY)});
        // SDL reports a flipped wheel with its signs reversed; multiplying by -1 gives both
        // settings the same direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::PushWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        break;
      }
      default:
        break;
    }
  }
};

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowSettings& settings,
                                                     std::string& error) {
  // Without an explicit driver SDL probes Wayland first and warns on machines without it.
  if (!IsSet("SDL_VIDEODRIVER")) {
    // DISPLAY is looked at first, so a session that offers both X11 and Wayland gets X11. A driver
    // named in SDL_VIDEODRIVER skips this whole block, including the early failure.
    if (IsSet("DISPLAY")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else if (IsSet("WAYLAND_DISPLAY")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    } else {
      error = std::string("No display to open the game window on (DISPLAY is not set): ") +
              kWithoutWindow + ".";
      return nullptr;
    }
  }
  // Touches become mouse events but mouse events do not become touches, which fits Handle: it
  // reads the mouse events alone. These hints are set before SDL's video starts.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The screen may sleep unless the game asks otherwise (Time::SetNeverSleep).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("Cannot open the game window (") + SDL_GetError() + "): " +
            kWithoutWindow + ".";
    return nullptr;
  }
  // Made only after SDL_InitSubSystem has succeeded, because ~Window calls SDL_QuitSubSystem to
  // balance it. From here on each early return cleans up through this pointer.
  auto window = std::make_unique<Window>();
  WindowPlacement place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                        settings.height};
  // A position needs both coordinates; with just one of them the window stays centred. The
  // position is always taken from the fitted result, while the size follows it only with fitSize.
  if (settings.x && settings.y) {
    const std::vector<WindowPlacement> displays = UsableDisplays();
    const WindowPlacement fitted =
        WindowPlacements::FitToDisplays({*settings.x, *settings.y, place.width, place.height},
                                        displays);
    place.x = fitted.x;
    place.y = fitted.y;
    if (settings.fitSize) {
      place.width = fitted.width;
      place.height = fitted.height;
    }
  }
  window->window = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.width,
                                    place.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window) {
    // Falls back to the software renderer when no accelerated one can be made. If the window
    // itself failed, the renderer stays null too, so the single check below covers both failures.
    window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED);
    if (!window->renderer) {
      window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!window->renderer) {
    error = std::string("Cannot open the game window (") + SDL_GetError() + "): " +
            kWithoutWindow + ".";
    return nullptr;
  }
  window->draw = CreateDraw2D(window->renderer);
  window->paced = settings.paced;
  // With high-density displays allowed, the drawable may be larger than the size asked for, so
  // Screen takes its size from the renderer and not from the settings.
  window->UpdateScreenSize();
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<WindowBackend>(new WindowBackend(std::move(window)));
}

WindowBackend::WindowBackend(std::unique_ptr<Window> window) : window_(std::move(window)) {}

// Defined here because destroying the unique_ptr needs the complete Window type, which the header
// only declares.
WindowBackend::~WindowBackend() = default;

void WindowBackend::PumpEvents(const BackendEvents& events, bool wait) {
  // SDL is told only when the game's wish differs from what was last applied. The flag also tells
  // ~Window whether to turn the screen saver back on.
  if (Time::NeverSleep() != window_->screenSaverDisabled) {
    window_->screenSaverDisabled = Time::NeverSleep();
    if (window_->screenSaverDisabled) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
  SDL_Event event;
  // When waiting, blocks for at most 100 ms for a first event, so the caller regains control even
  // if nothing happens. The loop then drains what is queued without waiting.
  bool got = wait ? SDL_WaitEventTimeout(&event, 100) != 0 : SDL_PollEvent(&event) != 0;
  while (got) {
    window_->Handle(event, events);
    got = SDL_PollEvent(&event) != 0;
  }
}

float WindowBackend::NextFrameDelta() {
  const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
  const double period = 1.0 / rate;
  Window& w = *window_;
  // There is no earlier frame to measure from, so the step is exactly one period, 1/60 s at the
  // default rate, and the frame starts without sleeping.
  if (w.lastStart < 0) {
    w.lastStart = SteadySeconds();
    w.nextStart = w.lastStart + period;
    return static_cast<float>(period);
  }
  if (w.paced && SteadySeconds() < w.nextStart) {
    std::this_thread::sleep_for(std::chrono::duration<double>(w.nextStart - SteadySeconds()));
  }
  // The clock is read again after the sleep, which may overshoot. With a period of 0.017 s and a
  // frame due at 1.000, a start at 1.005 sets the next to 1.017, so small delays do not add up; a
  // start at 1.030 is more than a period late and sets it to 1.047.
  const double start = SteadySeconds();
  // A frame that ran long is not made up for with a burst of short ones.
  w.nextStart = start - w.nextStart > period ? start + period : w.nextStart + period;
  const double delta = start - w.lastStart;
  w.lastStart = start;
  return w.fixedDelta ? *w.fixedDelta : static_cast<float>(delta);
}

void WindowBackend::SetFixedFrameDelta(std::optional<float> seconds) {
  // Changes only the step reported to the game; the sleep in NextFrameDelta still follows the real
  // clock.
  window_->fixedDelta = seconds;
}

void WindowBackend::RestartPacing() { window_->lastStart = -1; }

FrameRenderer* WindowBackend::Renderer() { return window_.get(); }

WindowFrameTiming WindowBackend::LastFrameTiming() const { return window_->timing; }

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  Window& w = *window_;
  // Drawn afresh and read back before presenting, because SDL does not guarantee the back buffer's
  // contents after SDL_RenderPresent.
  DrawSceneFrame(*w.draw);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(w.renderer, &width, &height);
  // The surface has the renderer's output size in pixels, not the window's size, and the same
  // pixel format as the read below, so the rows are copied without conversion.
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  bool saved = false;
  if (!pixels) {
    error = std::string("Cannot take a screenshot: ") + SDL_GetError();
  } else if (SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels,
                                  pixels->pitch) != 0) {
    error = std::string("Cannot take a screenshot: ") + SDL_GetError();
  } else {
    saved = SaveSurfacePng(pixels, file, error);
  }
  if (pixels) SDL_FreeSurface(pixels);
  // Presents the frame drawn above whether or not saving worked. LastFrameTiming is unaffected,
  // since only Render sets it.
  SDL_RenderPresent(w.renderer);
  return saved;
}

std::optional<WindowPlacement> WindowBackend::Placement() const {
  SDL_Window* w = window_->window;
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) return std::nullopt;
  // In full screen this answers with the place remembered by ToggleFullScreen, so the
  // display-filling size is not taken for the window's own.
  if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && window_->windowed) {
    return window_->windowed;
  }
  return window_->CurrentPlacement();
}

std::string WindowBackend::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window_->renderer, &info) != 0) return "unknown";
  return info.name;
}

}  // namespace tuft
