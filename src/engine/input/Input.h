#pragma once
// The primary pointer (mouse or one finger). Events arrive from the window or a script in window
// pixels with the origin at the top left, at any time, and take effect at the start of the next
// frame. PointerPosition() answers in screen coordinates as cameras and the interface use them:
// pixels with the origin at the bottom left, y up. Mouse-wheel turns add up the same way and
// apply to the frame after them, at the pointer's position. The back key (Escape on a desktop,
// the back button of a phone) is reported for the frame after its press, and so are the window's
// function keys the game answers (F12, the screenshot).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tuft {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  Vector2 position;  // window pixels, origin top left
};

// Keys beyond the back key that reach the game; F11 (full screen) the window keeps to itself.
enum class Key : std::uint8_t { F12 };

struct InputState {
  std::vector<PointerEvent> queued;
  Vector2 position;  // screen coordinates, origin bottom left
  bool held = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
  // Becomes true once UI hit testing claims this frame's press, so the field ignores it.
  bool pressOverUi = false;
  Vector2 queuedWheel{};
  Vector2 wheel{};  // notches this frame
  bool queuedBack = false;
  bool backThisFrame = false;
  std::uint32_t queuedKeys = 0;  // one bit per Key
  std::uint32_t keysThisFrame = 0;

  void BeginFrame(int screenHeight);
};

class Input {
 public:
  static void Push(PointerEvent event);
  // Wheel notches (fractions for smooth wheels): y > 0 turned away from the user, x > 0 right.
  static void PushWheel(Vector2 notches);
  // The notches that arrived for this frame.
  static Vector2 WheelDelta();
  static bool PointerDown();  // went down this frame
  static bool PointerHeld();  // is down now
  static bool PointerUp();    // went up this frame
  static Vector2 PointerPosition();
  static bool PressOverUi();
  static void SetPressOverUi(bool overUi);
  static void PushBack();
  static bool BackPressed();  // this frame
  static void PushKey(Key key);
  static bool KeyPressed(Key key);  // this frame
};

// The window's drawable size in pixels (headless runs keep the size they were given).
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static float Dpi();
};

}  // namespace tuft
