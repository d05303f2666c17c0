#pragma once
// The frame-driven task runner: advances every task started on a host component, in three passes
// that the frame loop calls (fixed steps, the frame's task pass after Update, end of frame).
//
// Ordering, fixed here and pinned by tests:
//  - Starting runs the first step inside the start call. A wait that begins in frame N ends at
//    the earliest in the task pass of frame N + 1 (next frame, seconds, real seconds, conditions);
//    end-of-frame and fixed-step waits end at the next such pass after they began.
//  - Within a pass, frame waits are visited in start order; end-of-frame and fixed-step waits in
//    the order they began. A task started during a pass is not resumed by that pass.
//  - When a task ends (last step or stopped), the tasks waiting for it run, in the order they
//    began to wait, as soon as the runner has control again: right after the current step inside
//    a pass, else at the start of the next pass.
//  - Stopping ends a task without running further steps; the coroutine of a task that is on the
//    call stack (it stops itself, or a task it started stops it) is destroyed when its step returns.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameServices.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"

namespace tuft {

struct TimeState;
class TaskRecord;

class TaskRunner final : public TaskScheduler {
 public:
  explicit TaskRunner(const TimeState& time);
  ~TaskRunner() override;
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // The current engine's runner.
  static TaskRunner& Current();

  // An empty handle (and an error line) when the routine is empty or the host's object is
  // inactive or a template.
  TaskHandle Start(Component& host, Routine routine);
  // Stops the task if `host` started it; an unset handle or an ended task does nothing.
  void Stop(const Component& host, const TaskHandle& handle);

  void ResumeFixedStep() override;
  void ResumeFrame() override;
  void ResumeEndOfFrame() override;
  void StopTasksOf(const GameObject& object) override;
  void StopTasksOfHost(const Component& host) override;
  void StopEverything() override;

  std::size_t RunningCount() const { return running_; }

 private:
  using RecordPtr = std::shared_ptr<TaskRecord>;

  void Step(TaskRecord& record);
  void BeginWait(TaskRecord& record);
  void WaitForTask(TaskRecord& record, const TaskHandle& task);
  bool Poll(TaskRecord& record);
  void Finish(TaskRecord& record);
  void StopRecord(TaskRecord& record);
  void MarkEnded(TaskRecord& record);
  void DestroyFrame(TaskRecord& record);
  bool HostGone(const TaskRecord& record) const;
  void RunReady();
  void RunWaitList(std::vector<RecordPtr>& list, bool fixedStep);
  void EndPass();

  const TimeState& time_;
  std::vector<RecordPtr> tasks_;              // in start order; ended ones removed after passes
  std::vector<RecordPtr> fixedStepWaiting_;   // in the order their waits began
  std::vector<RecordPtr> endOfFrameWaiting_;
  std::deque<RecordPtr> ready_;               // waiters whose task ended
  std::unordered_map<std::uint32_t, std::vector<TaskRecord*>> byHost_;
  std::uint64_t nextSequence_ = 1;
  std::size_t running_ = 0;
  int passDepth_ = 0;
  int stepDepth_ = 0;
  bool hasEnded_ = false;
};

}  // namespace tuft
