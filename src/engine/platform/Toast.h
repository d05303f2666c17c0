#pragma once
// Short messages over the whole game, as a phone shows them: one at a time at the bottom centre,
// a short one for about 2 s and a long one for about 3.5 s of real time, later ones queued behind
// the current one. Every message is also written to the log at Info level as "[Toast] <text>".
// With a current engine a ToastPresenter (made on first use, surviving scene loads) draws them
// and moves the queue on; without one the messages wait. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace tuft {

enum class ToastLength { Short, Long };

// Names one shown message, so that whoever showed it can take it back; 0 names none.
using ToastId = std::uint64_t;

class Toast {
 public:
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;

  static float Seconds(ToastLength length);
  // The message's id; 0 when it is refused (an empty text).
  static ToastId Show(std::string text, ToastLength length = ToastLength::Short);
  // Takes a message back: on screen it ends now and the next one comes up; waiting, it is dropped.
  // A message that is over already, or id 0, is ignored.
  static void Dismiss(ToastId id);
  // The message on screen; empty when none.
  static const std::string& CurrentText();
  // The real seconds the current message has left; 0 when none.
  static float CurrentRemaining();
  // The waiting messages, the next first.
  static std::vector<std::string> Queued();
  // Moves the queue on by real seconds; the presenter calls it every frame.
  static void Advance(float seconds);
  // Drops every message, shown and waiting.
  static void Clear();
};

}  // namespace tuft
