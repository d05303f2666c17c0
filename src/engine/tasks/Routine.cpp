#include "engine/tasks/Routine.h"

#include <utility>

#include "engine/core/Log.h"

namespace tuft {

const Wait& Routine::promise_type::NextFrameWait() {
  static const Wait nextFrame;
  return nextFrame;
}

Routine::Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = std::exchange(other.frame_, {});
  }
  return *this;
}

// A routine that was never started is dropped without running any of its steps.
Routine::~Routine() {
  if (frame_) frame_.destroy();
}

void Routine::Reset() {
  Log::Error("Routine::Reset: a routine cannot be rewound to its beginning; build a new one instead.");
}

std::coroutine_handle<Routine::promise_type> Routine::Release() {
  return std::exchange(frame_, {});
}

}  // namespace tuft
