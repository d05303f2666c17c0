#pragma once
// The return type of a task's coroutine: a function that returns Routine and uses `co_yield` to
// hand back a wait (a Wait, an std::optional<Wait> where empty means the next frame, or a
// TaskHandle) and `co_return;` (or falling off its end) to finish. Building a Routine runs none of
// its code: the first step runs when it is started on a host (Component::StartCoroutine).
// A Routine owns its coroutine until it is started; it is move-only and single-use.
// Parameters are copied into the coroutine, a lambda's captures are not (they live in the lambda
// object, usually a temporary): write routines as functions, or captureless lambdas with parameters.
#include <coroutine>
#include <exception>
#include <optional>

#include "engine/tasks/Wait.h"

namespace tuft {

class Routine {
 public:
  struct promise_type {
    promise_type() = default;  // never initialised from the coroutine's arguments

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }

    struct YieldAwaiter {
      YieldAwaiter() noexcept {}
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    // The yielded object lives in the coroutine frame until the task is resumed, so only its
    // address is kept: yielding never copies a Wait.
    YieldAwaiter yield_value(const Wait& wait) noexcept {
      yieldedWait = &wait;
      yieldedTask = nullptr;
      return {};
    }
    YieldAwaiter yield_value(const std::optional<Wait>& wait) noexcept {
      yieldedWait = wait ? &*wait : &NextFrameWait();
      yieldedTask = nullptr;
      return {};
    }
    YieldAwaiter yield_value(const TaskHandle& task) noexcept {
      yieldedWait = nullptr;
      yieldedTask = &task;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    static const Wait& NextFrameWait();

    const Wait* yieldedWait = nullptr;
    const TaskHandle* yieldedTask = nullptr;
    std::exception_ptr exception;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False once started or moved from (and for a default Routine).
  bool Valid() const { return static_cast<bool>(frame_); }
  explicit operator bool() const { return Valid(); }
  // Rewinding a routine to its beginning is not supported: logs an error and changes nothing.
  void Reset();

 private:
  friend class TaskRunner;
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
  std::coroutine_handle<promise_type> Release();

  std::coroutine_handle<promise_type> frame_;
};

}  // namespace tuft
