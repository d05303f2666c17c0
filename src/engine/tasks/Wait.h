#pragma once
// What a task waits on between two of its steps. A Wait describes the wait, not its progress:
// every yield starts a fresh wait of the same length, so one object may be yielded again and again.
// A default Wait (and an empty std::optional<Wait>) waits until the next frame.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/tasks/TaskHandle.h"

namespace tuft {

class Wait {
 public:
  enum class WaitKind : std::uint8_t {
    NextFrame,    // the next frame's task pass
    Seconds,      // scaled game time; stands still while the time scale is 0
    RealSeconds,  // wall-clock time, tested once a frame
    EndOfFrame,   // after this frame has been rendered
    FixedStep,    // the next fixed physics step
    Until,        // tested once a frame until the condition is true
    While,        // tested once a frame until the condition is false
    Task,         // until another task has ended (the next frame if it already has)
  };

  Wait() = default;
  // `co_yield handle;` and Delay(handle, ...) wait for that task.
  Wait(TaskHandle task) : kind_(WaitKind::Task), task_(std::move(task)) {}

  static Wait NextFrame() { return Wait(); }
  static Wait Seconds(float seconds) { return Wait(WaitKind::Seconds, seconds); }
  static Wait RealSeconds(float seconds) { return Wait(WaitKind::RealSeconds, seconds); }
  static Wait EndOfFrame() { return Wait(WaitKind::EndOfFrame, 0); }
  static Wait FixedStep() { return Wait(WaitKind::FixedStep, 0); }
  static Wait Until(std::function<bool()> condition) {
    return Wait(WaitKind::Until, std::move(condition));
  }
  static Wait While(std::function<bool()> condition) {
    return Wait(WaitKind::While, std::move(condition));
  }
  static Wait ForTask(TaskHandle task) { return Wait(std::move(task)); }

  WaitKind Kind() const { return kind_; }
  float Duration() const { return seconds_; }
  const std::function<bool()>& Condition() const { return condition_; }
  const TaskHandle& Task() const { return task_; }

 private:
  Wait(WaitKind kind, float seconds) : kind_(kind), seconds_(seconds) {}
  Wait(WaitKind kind, std::function<bool()> condition)
      : kind_(kind), condition_(std::move(condition)) {}

  WaitKind kind_ = WaitKind::NextFrame;
  float seconds_ = 0;
  std::function<bool()> condition_;
  TaskHandle task_;
};

}  // namespace tuft
