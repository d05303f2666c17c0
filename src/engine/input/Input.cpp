/*
 * Collects input as it arrives and turns it into a steady per-frame picture. The Push calls only
 * add to the queued members of the current engine's InputState; BeginFrame moves these into the
 * members the queries read and empties the queue, so every query within a frame gets the same
 * answer.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace tuft {

void InputState::BeginFrame(int screenHeight) {
  downThisFrame = false;
  upThisFrame = false;
  for (const PointerEvent& event : queued) {
    // Flips y: in a window 600 high, 100 from the top becomes 500 from the bottom.
    position = {event.position.x, static_cast<float>(screenHeight) - event.position.y};
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        // A repeated Down while held is no new press. A Down and Up in one batch set both flags
        // and leave held false.
        if (!held) downThisFrame = true;
        held = true;
        break;
      case PointerEvent::Kind::Up:
        if (held) upThisFrame = true;
        held = false;
        break;
      case PointerEvent::Kind::Move:
        break;
    }
  }
  queued.clear();
  wheel = queuedWheel;
  queuedWheel = {};
  backThisFrame = queuedBack;
  queuedBack = false;
  keysThisFrame = queuedKeys;
  queuedKeys = 0;
  // Cleared only by a new press, so a claim by the interface lasts through the whole hold and
  // release.
  if (downThisFrame) pressOverUi = false;
}

namespace {
InputState& State() { return Engine::Current().InputData(); }
}  // namespace

void Input::Push(PointerEvent event) { State().queued.push_back(event); }
void Input::PushBack() { State().queuedBack = true; }
bool Input::BackPressed() { return State().backThisFrame; }
namespace {
std::uint32_t Bit(Key key) { return 1u << static_cast<unsigned>(key); }
}  // namespace
void Input::PushKey(Key key) { State().queuedKeys |= Bit(key); }
bool Input::KeyPressed(Key key) { return (State().keysThisFrame & Bit(key)) != 0; }
void Input::PushWheel(Vector2 notches) { State().queuedWheel = State().queuedWheel + notches; }
Vector2 Input::WheelDelta() { return State().wheel; }
bool Input::PointerDown() { return State().downThisFrame; }
bool Input::PointerHeld() { return State().held; }
bool Input::PointerUp() { return State().upThisFrame; }
Vector2 Input::PointerPosition() { return State().position; }
bool Input::PressOverUi() { return State().pressOverUi; }
void Input::SetPressOverUi(bool overUi) { State().pressOverUi = overUi; }

int Screen::Width() { return Engine::Current().ScreenWidth(); }
int Screen::Height() { return Engine::Current().ScreenHeight(); }
void Screen::SetSize(int width, int height) { Engine::Current().SetScreenSize(width, height); }
float Screen::Dpi() { return 96.0f; }

}  // namespace tuft
