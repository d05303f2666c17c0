#pragma once
// Internal to the task runner: the state of one task. The runner owns it while the task runs;
// handles share it so that they can still answer IsRunning after the task ended.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/Routine.h"

namespace tuft {

class Component;

class TaskRecord : public std::enable_shared_from_this<TaskRecord> {
 public:
  // What the suspended task waits for; Resume means the task it waited for has ended and it runs
  // at the runner's next opportunity within the current pass.
  enum class Pending : std::uint8_t {
    None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame, FixedStep, Task, Resume
  };

  std::coroutine_handle<Routine::promise_type> frame;
  std::uint64_t sequence = 0;  // start order, for deterministic stopping
  std::uint32_t hostId = 0;
  const Component* host = nullptr;  // identity; dereferenced only while the host is known alive
  std::size_t hostSlot = 0;         // index in the runner's list of this host's tasks
  bool ended = false;
  bool inStep = false;     // its code (a step or a wait condition) is on the call stack
  bool verifyHost = false; // started on an object already queued for destruction

  Pending pending = Pending::None;
  long long beganFrame = 0;  // frame count when the current wait began
  double deadline = 0;       // Seconds: scaled time; RealSeconds: real time
  const std::function<bool()>* condition = nullptr;  // inside the frame, valid while suspended
  TaskRecord* awaited = nullptr;                      // the task this one waits for
  std::vector<std::shared_ptr<TaskRecord>> waiters;   // tasks waiting for this one to end
};

}  // namespace tuft
