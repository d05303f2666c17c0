// The headless and window backends (the window on SDL's dummy video driver), the frame they
// draw, and the automation registries.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "engine/backend/ClickTargets.h"
#include "engine/backend/DumpSections.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/PngImage.h"
#include "engine/backend/SceneFrame.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// Keeps one engine alive for the whole test. Backends made in a test body, and the window of the
// derived fixture, are destroyed before engine_ because locals and derived members go first.
class BackendTest : public ::testing::Test {
 protected:
  // Adds a tagged camera whose background is the colour a test then expects wherever nothing else
  // is drawn.
  void AddCamera(Color background) {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->AddComponent<Camera>()->SetBackgroundColor(background);
  }

  Engine engine_;
  testing::TempDir dir_;
};

TEST_F(BackendTest, SceneFrameClearsToTheMainCameraThenDrawsTheQueue) {
  std::string error;
  auto canvas = OffscreenCanvas::Create(8, 8, error);
  ASSERT_TRUE(canvas) << error;
  DrawSceneFrame(canvas->Draw());
  EXPECT_EQ(canvas->PixelAt(1, 1), (Pixel{0, 0, 0, 255})) << "black without a camera";

  AddCamera(Color(0, 1, 0));
  RenderRegistration square;
  square.Register(RenderOrder::kUi, [](Draw2D& draw) {
    draw.SetClipRect({0, 0, 2, 2});  // left set on purpose: the next frame starts unclipped
    draw.FillRect({0, 0, 4, 4}, Color(1, 0, 0));
  });
  // Two frames on purpose: the first leaves its 2x2 clip set, and the second must still come out
  // right. Pixel (1, 1) lies inside both the clip and the square, while (6, 6) lies outside the
  // 4x4 square and shows the camera's green.
  DrawSceneFrame(canvas->Draw());
  DrawSceneFrame(canvas->Draw());
  EXPECT_EQ(canvas->PixelAt(1, 1), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(canvas->PixelAt(6, 6), (Pixel{0, 255, 0, 255}));
}

// The size passed to the backend becomes the Screen size as soon as it is constructed, and without
// realtime each delta is a fixed 1/60 s.
TEST_F(BackendTest, HeadlessRunsFixedFramesAndTakesScreenshots) {
  HeadlessBackend backend(HeadlessSettings{120, 90, false});
  EXPECT_EQ(Screen::Width(), 120);
  EXPECT_EQ(Screen::Height(), 90);
  EXPECT_EQ(backend.Renderer(), nullptr);
  EXPECT_FLOAT_EQ(backend.NextFrameDelta(), 1.0f / 60.0f);

  AddCamera(Color(0, 0, 1));
  std::string error;
  // No engine frame has run yet, so the screenshot has to draw the scene itself; the centre pixel
  // (60, 45) shows the camera's blue.
  ASSERT_TRUE(backend.SaveScreenshot(dir_ / "shot.png", error)) << error;
  const auto image = PngImage::Load(dir_ / "shot.png", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 120);
  EXPECT_EQ(image->height, 90);
  EXPECT_EQ(image->At(60, 45), (Pixel{0, 0, 255, 255}));

  // A missing folder is not created: the save fails, and the message names both the file and the
  // folder.
  EXPECT_FALSE(backend.SaveScreenshot(dir_ / "none" / "shot.png", error));
  EXPECT_EQ(error, "Cannot write the screenshot \"" + (dir_ / "none" / "shot.png").string() +
                       "\": the folder \"" + (dir_ / "none").string() + "\" does not exist.");
}

// The backend must exist before the signal is raised, since SIGTERM's default action would end the
// test process. The handler runs before raise returns, so the next pump sees the request; the pump
// after that must not report it again, which keeps the count at 1.
TEST_F(BackendTest, HeadlessTurnsSigtermIntoACloseRequest) {
  HeadlessBackend backend(HeadlessSettings{});
  int closes = 0;
  BackendEvents events;
  events.closeRequested = [&] { ++closes; };
  backend.PumpEvents(events, false);
  EXPECT_EQ(closes, 0);
  std::raise(SIGTERM);
  backend.PumpEvents(events, false);
  backend.PumpEvents(events, false);
  EXPECT_EQ(closes, 1);
}

// The delta stays at exactly 1/60 s while the calls wait for real time to catch up. Seven calls
// with no wait before the first make six waits of 16.7 ms, about 100 ms, so 95 leaves a little
// slack. There is no upper bound, so a busy machine does not fail the test.
TEST_F(BackendTest, RealtimeHeadlessFollowsTheWallClock) {
  HeadlessBackend backend(HeadlessSettings{10, 10, true});
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(backend.NextFrameDelta(), 1.0f / 60.0f);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
}

// Opens a 200x100 window on the dummy driver for each test. Tests push SDL events into the queue,
// PumpEvents carries them to the engine or to the callbacks in events_, and engine_.Frame then
// makes input visible through Input. The callbacks only record what they were told, in background_
// and closes_.
class WindowBackendTest : public BackendTest {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video starts, so it has to be set before the window is
    // created.
    environment_.Set("SDL_VIDEODRIVER", "dummy");
    std::string error;
    WindowSettings settings;
    // Tests that need the raw SDL window find it by this title, so the two must match.
    settings.title = "Test";
    settings.width = 200;
    settings.height = 100;
    window_ = WindowBackend::Create(settings, error);
    ASSERT_TRUE(window_) << error;
    events_.backgroundChanged = [this](bool background) { background_.push_back(background); };
    events_.closeRequested = [this] { ++closes_; };
  }

  // SDL copies the event into its queue, so a local one is enough. SDL_PushEvent gives 1 only when
  // the event was queued; 0 means a filter dropped it. A failed ASSERT here leaves this helper,
  // not the calling test.
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // SDL_Event is a union, so the position has to go into the member that matches the type. Motion
  // ignores the button argument. Coordinates are SDL's, with y counted down from the top.
  void PushMouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = button;
      event.button.x = x;
      event.button.y = y;
    }
    Push(event);
  }
  void PushWindow(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    Push(event);
  }

  // Declared before window_, so the window is destroyed while the dummy driver is still set in the
  // environment.
  testing::ScopedEnvironment environment_;
  std::unique_ptr<WindowBackend> window_;
  BackendEvents events_;
  std::vector<bool> background_;
  int closes_ = 0;
};

TEST_F(WindowBackendTest, OpensAtTheAskedSizeAndDrawsFrames) {
  EXPECT_EQ(Screen::Width(), 200);
  EXPECT_EQ(Screen::Height(), 100);
  EXPECT_EQ(window_->RendererName(), "software");
  ASSERT_NE(window_->Renderer(), nullptr);
  AddCamera(Color(1, 0, 0));
  // The engine draws its frame through the window's renderer, so it has to be given one before
  // Frame.
  engine_.SetRenderer(window_->Renderer());
  engine_.Frame(window_->NextFrameDelta());
  std::string error;
  ASSERT_TRUE(window_->SaveScreenshot(dir_ / "w.png", error)) << error;
  const auto image = PngImage::Load(dir_ / "w.png", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 200);
  EXPECT_EQ(image->At(100, 50), (Pixel{255, 0, 0, 255}));
}

// A window saved on a display since gone opens on the display there is, shrunk to it when its
// size came from the save; the place it reports is the one it opened at.
TEST_F(WindowBackendTest, ARestoredPlacementIsFittedToTheDisplay) {
  // The query needs SDL's video running, so it is made before the fixture's window is released.
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0) << SDL_GetError();
  window_.reset();
  WindowSettings settings;
  // On a display of width 1024 at (0, 0) this asks for 1324x100 at (6024, -700) and must get
  // 1024x100 at (0, 0): the width shrinks to the display, the height already fits and stays, and
  // the position moves inside.
  settings.width = display.w + 300;
  settings.height = 100;
  settings.x = display.x + display.w + 5000;
  settings.y = display.y - 700;
  settings.fitSize = true;
  std::string error;
  window_ = WindowBackend::Create(settings, error);
  ASSERT_TRUE(window_) << error;
  const std::optional<WindowPlacement> placement = window_->Placement();
  ASSERT_TRUE(placement);
  EXPECT_EQ(*placement, (WindowPlacement{display.x, display.y, display.w, 100}));
}

// Input changes only become visible in the engine frame after the pump. SDL's y runs down and the
// screen's runs up, so y 30 in a window 100 high becomes 70.
TEST_F(WindowBackendTest, LeftButtonAndMotionReachInput) {
  PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30);
  window_->PumpEvents(events_, false);
  engine_.Frame(1 / 60.0f);
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::PointerPosition(), Vector2(20, 100 - 30)) << "screen coordinates are y up";

  PushMouse(SDL_MOUSEMOTION, 0, 25, 35);
  // Released while the left button is still down, so a backend that ignored which button it was
  // would end the hold here.
  PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 25, 35);
  window_->PumpEvents(events_, false);
  engine_.Frame(1 / 60.0f);
  EXPECT_TRUE(Input::PointerHeld()) << "the right button is not the pointer";
  EXPECT_EQ(Input::PointerPosition(), Vector2(25, 100 - 35));

  PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 26, 36);
  window_->PumpEvents(events_, false);
  engine_.Frame(1 / 60.0f);
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_FALSE(Input::PointerHeld());
}

// Both turns land in one frame and add up: -1.5, then 0.5 with the flipped direction counted as
// -0.5, makes -2. Only preciseY is filled in, so the fractions have to come from there. The
// pointer moves to the wheel event's own position without being pressed.
TEST_F(WindowBackendTest, WheelTurnsArriveWhereThePointerIs) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -1.5f;
  wheel.wheel.mouseX = 40;
  wheel.wheel.mouseY = 10;
  Push(wheel);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.preciseY = 0.5f;
  Push(wheel);
  window_->PumpEvents(events_, false);
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Input::WheelDelta(), Vector2(0, -2)) << "a flipped wheel turns the other way";
  EXPECT_EQ(Input::PointerPosition(), Vector2(40, 100 - 10));
  EXPECT_FALSE(Input::PointerHeld());
}

// Each case pushes one key press and runs two frames: the first must show the press and the second
// must have dropped it, which also leaves the input clear for the next case.
TEST_F(WindowBackendTest, EscapeBackAndF12ReachTheGameForOneFrame) {
  struct Case {
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
    bool f12;
  };
  const Case cases[] = {{SDLK_ESCAPE, 0, true, false},
                        {SDLK_AC_BACK, 0, true, false},
                        {SDLK_ESCAPE, 1, false, false},  // a held key repeats: one press only
                        {SDLK_RETURN, 0, false, false},
                        {SDLK_F12, 0, false, true},
                        {SDLK_F12, 1, false, false}};
  for (const Case& c : cases) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = c.key;
    key.key.repeat = c.repeat;
    Push(key);
    window_->PumpEvents(events_, false);
    engine_.Frame(1 / 60.0f);
    EXPECT_EQ(Input::BackPressed(), c.back) << SDL_GetKeyName(c.key);
    EXPECT_EQ(Input::KeyPressed(Key::F12), c.f12) << SDL_GetKeyName(c.key);
    engine_.Frame(1 / 60.0f);
    EXPECT_FALSE(Input::BackPressed()) << "only the frame after the press";
    EXPECT_FALSE(Input::KeyPressed(Key::F12));
  }
}

// F11 fills the display and gives the window back; the save keeps the windowed placement.
TEST_F(WindowBackendTest, F11TogglesFullScreenAndTheSaveKeepsTheWindowedPlace) {
  const std::optional<WindowPlacement> windowed = window_->Placement();
  ASSERT_TRUE(windowed);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  Push(key);
  window_->PumpEvents(events_, false);
  SDL_Window* sdl = nullptr;
  // Looks the window up through SDL, as the test holds only the backend. Ids grow with each window
  // the process creates, so earlier tests may have used the low ones; unknown ids give null and
  // are passed over.
  for (Uint32 id = 1; id < 1000 && !sdl; ++id) {
    SDL_Window* candidate = SDL_GetWindowFromID(id);
    if (candidate && std::string(SDL_GetWindowTitle(candidate)) == "Test") sdl = candidate;
  }
  ASSERT_NE(sdl, nullptr);
  // This flag is made of two bits. Here one set bit is enough to pass, while the check after the
  // second press needs both to be clear.
  EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(window_->Placement(), windowed);
  // The same event counts as a new press although no key-up came between, because its repeat field
  // is 0.
  Push(key);
  window_->PumpEvents(events_, false);
  EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

// SDL by default also turns touches into mouse events, so taking finger events as well would count
// one touch twice. This event is pushed straight into the queue, with no mouse event beside it,
// and must leave the pointer alone.
TEST_F(WindowBackendTest, FingerEventsAreNotASecondPointer) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  window_->PumpEvents(events_, false);
  engine_.Frame(1 / 60.0f);
  EXPECT_FALSE(Input::PointerHeld());
}

// Only changes of state are reported. Two minimise events give a single true and the restore gives
// false; the app-level background and foreground events drive the same callback, adding the second
// true and false.
TEST_F(WindowBackendTest, MinimiseRestoreAndQuit) {
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  window_->PumpEvents(events_, false);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  window_->PumpEvents(events_, true);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Push(background);
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  Push(foreground);
  window_->PumpEvents(events_, false);
  EXPECT_EQ(background_, (std::vector<bool>{true, false, true, false}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window_->PumpEvents(events_, false);
  EXPECT_EQ(closes_, 1);
}

// No event is pushed by hand: SDL queues its own when the size is set, and the new Screen size is
// expected after the pump.
TEST_F(WindowBackendTest, ResizeSetsTheScreenToTheDrawableSize) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 1000 && !window; ++id) {
    SDL_Window* candidate = SDL_GetWindowFromID(id);
    if (candidate && std::string(SDL_GetWindowTitle(candidate)) == "Test") window = candidate;
  }
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 320, 240);
  window_->PumpEvents(events_, false);
  EXPECT_EQ(Screen::Width(), 320);
  EXPECT_EQ(Screen::Height(), 240);
}

TEST_F(WindowBackendTest, PacesFramesToTheTargetRate) {
  Time::SetTargetFrameRate(100);
  // Takes up the time since the window was opened, so that the measured deltas start together with
  // the clock below.
  window_->NextFrameDelta();
  const auto start = std::chrono::steady_clock::now();
  float total = 0;
  for (int i = 0; i < 10; ++i) total += window_->NextFrameDelta();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ten frames at 100 per second take about 100 ms; 95 allows for a little timing error.
  EXPECT_GE(wall, 0.095);
  EXPECT_NEAR(total, wall, 0.02) << "each delta is the real time the frame took";
}

// Does not use the window fixture, which would select the dummy driver and open a window. With no
// driver chosen and neither display variable set, Create must give no window and this exact
// message.
TEST(WindowBackendNoDisplayTest, OneLineNamingTheWayOut) {
  testing::ScopedEnvironment environment;
  environment.Unset("SDL_VIDEODRIVER");
  environment.Unset("DISPLAY");
  environment.Unset("WAYLAND_DISPLAY");
  std::string error;
  EXPECT_FALSE(WindowBackend::Create(WindowSettings{}, error));
  EXPECT_EQ(error,
            "No display to open the game window on (DISPLAY is not set): run without a window "
            "with --headless (tuftmire --headless --seconds 10), or inside a virtual display with "
            "xvfb-run (xvfb-run -a tuftmire).");
}

// Adding under a name already in use replaces the writer, so "game" collects 2 rather than 1. A
// name reserved by the dump itself gets handle 0 and an error in the log.
TEST(DumpSectionsTest, NamedWritersReplaceAndReservedNamesAreRefused) {
  LogCapture log;
  const auto first = DumpSections::Add("game", [] { return nlohmann::json{{"v", 1}}; });
  const auto second = DumpSections::Add("game", [] { return nlohmann::json{{"v", 2}}; });
  const auto other = DumpSections::Add("bot", [] { return nlohmann::json(3); });
  EXPECT_EQ(DumpSections::Add("prefs", [] { return nlohmann::json(); }), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[DumpSections - Add] The section name \"prefs\" is taken by the dump itself; choose another."));
  const nlohmann::json all = DumpSections::Collect();
  EXPECT_EQ(all["game"]["v"], 2);
  EXPECT_EQ(all["bot"], 3);
  // A handle removes only the writer it was given for. This one was replaced, so removing it must
  // leave the second "game" writer in place.
  DumpSections::Remove(first);
  EXPECT_TRUE(DumpSections::Has("game")) << "the first was replaced already";
  // The registry is reached through static calls and outlives the test, so what was added is taken
  // out again.
  DumpSections::Remove(second);
  DumpSections::Remove(other);
  EXPECT_FALSE(DumpSections::Has("game"));
  EXPECT_TRUE(DumpSections::Collect().empty());
}

// An empty answer passes the question on to the next locator: the first knows nothing, the second
// knows only the button, by address. When none of them knows the object, Locate itself gives an
// empty result.
TEST(ClickTargetsTest, FirstLocatorThatKnowsTheObjectAnswers) {
  Engine engine;
  GameObject* button = GameObject::Create("Button");
  GameObject* other = GameObject::Create("Other");
  const auto none = ClickTargets::Add([](const GameObject&) { return std::optional<Vector2>(); });
  const auto buttons = ClickTargets::Add([button](const GameObject& object) {
    return &object == button ? std::optional<Vector2>(Vector2(5, 6)) : std::nullopt;
  });
  EXPECT_EQ(ClickTargets::Locate(*button), Vector2(5, 6));
  EXPECT_FALSE(ClickTargets::Locate(*other));
  ClickTargets::Remove(buttons);
  ClickTargets::Remove(none);
  EXPECT_FALSE(ClickTargets::Locate(*button));
}

// The shared call list proves the order: the revealer is told of the object before a locator is
// asked where it is.
TEST(ClickTargetsTest, RevealersRunBeforeTheLocators) {
  Engine engine;
  GameObject* button = GameObject::Create("Button");
  std::vector<std::string> calls;
  const auto reveal = ClickTargets::AddRevealer(
      [&calls](const GameObject& object) { calls.push_back("reveal " + object.Name()); });
  const auto locate = ClickTargets::Add([&calls](const GameObject& object) {
    calls.push_back("locate " + object.Name());
    return std::optional<Vector2>(Vector2(1, 2));
  });
  EXPECT_EQ(ClickTargets::Locate(*button), Vector2(1, 2));
  EXPECT_EQ(calls, (std::vector<std::string>{"reveal Button", "locate Button"}));
  // Both callbacks hold a reference to the local call list, so they must be removed before the
  // test ends. The empty list afterwards shows that neither is still called.
  ClickTargets::Remove(reveal);
  ClickTargets::Remove(locate);
  calls.clear();
  EXPECT_FALSE(ClickTargets::Locate(*button));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tuft
