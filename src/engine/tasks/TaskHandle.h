#pragma once
// Identifies one started task. Copies refer to the same task; a default handle is unset. The
// handle keeps only a small record alive, never the coroutine itself, so it can be held (and
// asked IsRunning) long after the task ended.
#include <memory>

namespace tuft {

class TaskRecord;

class TaskHandle {
 public:
  TaskHandle() = default;

  bool IsSet() const { return record_ != nullptr; }
  // True from the start call until the task ran its last step or was stopped.
  bool IsRunning() const;
  // Forgets the task (it keeps running).
  void Reset() { record_.reset(); }

  bool operator==(const TaskHandle& other) const = default;

 private:
  friend class TaskRunner;
  explicit TaskHandle(std::shared_ptr<TaskRecord> record) : record_(std::move(record)) {}

  std::shared_ptr<TaskRecord> record_;
};

}  // namespace tuft
