/*
 * Drives coroutine tasks from their start to their end. Start takes over a routine's frame and
 * runs it to its first yield; the three Resume passes later step the tasks whose wait is over.
 * Step resumes the frame, then either finishes the task or lets BeginWait turn the yielded object
 * into a pending state. Ending a task moves its waiters to ready_, which RunReady drains at the
 * start of a pass and after its steps. MarkEnded detaches a record before DestroyFrame frees the
 * coroutine, which is put off while the task's own code is on the stack.
 */
#include "engine/tasks/TaskRunner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskRecord.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

using Pending = TaskRecord::Pending;

// Frame deltas are floats (0.02f is slightly less than 0.02): without this slack a wait of
// exactly N frames' worth of seconds would end one frame late.
constexpr double kTimeSlack = 1e-5;

std::string HostName(const Component& host) {
  return host.HasOwner() ? "'" + host.gameObject().Name() + "'" : "a detached component";
}

// An exception_ptr can only be read by rethrowing it; the second handler covers thrown values that
// do not derive from std::exception.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

TaskRunner::TaskRunner(const TimeState& time) : time_(time) {}

TaskRunner::~TaskRunner() { StopEverything(); }

TaskRunner& TaskRunner::Current() {
  TaskScheduler& scheduler = Engine::Current().Tasks();
  assert(dynamic_cast<TaskRunner*>(&scheduler) && "the engine's task scheduler is not a TaskRunner");
  return static_cast<TaskRunner&>(scheduler);
}

// Each refusal returns an unset handle, and the routine, taken by value, is then destroyed without
// running any of its code.
TaskHandle TaskRunner::Start(Component& host, Routine routine) {
  if (!routine.Valid()) {
    Log::Error("Coroutine couldn't be started: the routine is empty (it was already started or moved from).");
    return {};
  }
  if (!host.HasOwner()) {
    Log::Error("Coroutine couldn't be started because the component is not attached to a game object!");
    return {};
  }
  GameObject& object = host.gameObject();
  if (object.IsTemplate() || !object.ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + object.Name() +
               "' is inactive!");
    return {};
  }

  auto record = std::make_shared<TaskRecord>();
  // Release empties the routine, so its destructor leaves alone the frame that the record now
  // owns.
  record->frame = routine.Release();
  record->sequence = nextSequence_++;
  record->hostId = host.InstanceId();
  record->host = &host;
  // Its teardown may already be past the point where the engine stops its tasks.
  record->verifyHost = object.IsDestroyQueued();
  std::vector<TaskRecord*>& hosted = byHost_[record->hostId];
  // The record remembers its index so that MarkEnded can take it out of the host's list without a
  // search.
  record->hostSlot = hosted.size();
  hosted.push_back(record.get());
  tasks_.push_back(record);
  ++running_;

  // Registration has to be complete here: the first step runs before Start returns and may itself
  // stop all tasks of this host, which are found through byHost_. A routine that never yields
  // comes back with a handle that is no longer running.
  Step(*record);
  return TaskHandle(std::move(record));
}

void TaskRunner::Stop(const Component& host, const TaskHandle& handle) {
  TaskRecord* record = handle.record_.get();
  if (!record || record->ended) return;
  if (record->hostId != host.InstanceId()) {
    Log::Warning("StopCoroutine on " + HostName(host) +
                 ": the task was started on another object; stop it through the host that started it.");
    return;
  }
  StopRecord(*record);
}

void TaskRunner::Step(TaskRecord& record) {
  assert(!record.inStep && "a task cannot be resumed from inside its own step");
  Routine::promise_type& promise = record.frame.promise();
  // The old pointers refer to objects in the frame that may die as soon as the coroutine resumes,
  // so they are dropped first.
  promise.yieldedWait = nullptr;
  promise.yieldedTask = nullptr;
  record.pending = Pending::None;
  record.inStep = true;
  ++stepDepth_;
  record.frame.resume();
  --stepDepth_;
  record.inStep = false;

  // StopRecord left the frame alone because inStep was set; the coroutine is suspended again, so
  // it can go now. An exception thrown after the task was stopped is dropped here without a log
  // line.
  if (record.ended) {  // stopped during its own step
    DestroyFrame(record);
    return;
  }
  // Has to come before the done() test: a coroutine that ended by an exception also counts as done
  // and would finish without a message.
  if (promise.exception) {
    std::string what = ExceptionText(promise.exception);
    promise.exception = nullptr;
    Log::Error("Coroutine on " + HostName(*record.host) + " ended by an exception: " + what);
    Finish(record);
    return;
  }
  if (record.frame.done()) {
    Finish(record);
    return;
  }
  BeginWait(record);
}

void TaskRunner::BeginWait(TaskRecord& record) {
  const Routine::promise_type& promise = record.frame.promise();
  // ResumeFrame skips waits that began in the current frame, so one begun in frame 10 ends in
  // frame 11 at the earliest, even for zero seconds.
  record.beganFrame = time_.frameCount;
  if (promise.yieldedTask) {
    WaitForTask(record, *promise.yieldedTask);
    return;
  }
  // Both pointers are null when the coroutine suspended through a plain co_await instead of
  // co_yield; that counts as waiting for the next frame.
  const Wait& wait = promise.yieldedWait ? *promise.yieldedWait : Routine::promise_type::NextFrameWait();
  switch (wait.Kind()) {
    case Wait::WaitKind::NextFrame:
      record.pending = Pending::NextFrame;
      break;
    case Wait::WaitKind::Seconds:
    case Wait::WaitKind::RealSeconds: {
      float seconds = wait.Duration();
      if (std::isnan(seconds)) {
        Log::Warning("A coroutine waited for NaN seconds: it waits until the next frame instead.");
        seconds = 0;
      }
      bool scaled = wait.Kind() == Wait::WaitKind::Seconds;
      record.pending = scaled ? Pending::Seconds : Pending::RealSeconds;
      record.deadline = (scaled ? time_.time : time_.unscaledTime) + static_cast<double>(seconds);
      break;
    }
    case Wait::WaitKind::Until:
    case Wait::WaitKind::While:
      if (!wait.Condition()) {
        Log::Error("A coroutine yielded Wait::Until or Wait::While without a condition: it waits until the next frame instead.");
        record.pending = Pending::NextFrame;
        break;
      }
      record.pending = wait.Kind() == Wait::WaitKind::Until ? Pending::Until : Pending::While;
      record.condition = &wait.Condition();
      break;
    case Wait::WaitKind::EndOfFrame:
      record.pending = Pending::EndOfFrame;
      endOfFrameWaiting_.push_back(record.shared_from_this());
      break;
    case Wait::WaitKind::FixedStep:
      record.pending = Pending::FixedStep;
      fixedStepWaiting_.push_back(record.shared_from_this());
      break;
    case Wait::WaitKind::Task:
      WaitForTask(record, wait.Task());
      break;
  }
}

// Links the two records both ways, so that either one ending first can undo the link. An unset or
// already ended target has nothing left to signal, hence the wait for the next frame.
void TaskRunner::WaitForTask(TaskRecord& record, const TaskHandle& task) {
  TaskRecord* target = task.record_.get();
  if (target == &record) {
    Log::Error("A coroutine yielded its own handle, which would wait forever: it waits until the next frame instead.");
    target = nullptr;
  }
  if (!target || target->ended) {
    record.pending = Pending::NextFrame;
    return;
  }
  record.pending = Pending::Task;
  record.awaited = target;
  target->waiters.push_back(record.shared_from_this());
}

// Runs a wait condition with the task marked as on the stack: the condition lives in the task's
// frame, so a condition that stops its own task must not destroy that frame under itself.
bool TaskRunner::Poll(TaskRecord& record) {
  bool holds = false;
  record.inStep = true;
  ++stepDepth_;
  try {
    holds = (*record.condition)();
  } catch (const std::exception& e) {
    Log::Error("A coroutine's wait condition on " + HostName(*record.host) +
               " threw: " + e.what() + "; the task is stopped.");
    // With inStep set this only marks the task as ended; the frame, which holds the condition, is
    // destroyed below.
    StopRecord(record);
  } catch (...) {
    Log::Error("A coroutine's wait condition on " + HostName(*record.host) +
               " threw; the task is stopped.");
    StopRecord(record);
  }
  --stepDepth_;
  record.inStep = false;
  if (record.ended) {
    DestroyFrame(record);
    return false;
  }
  return record.pending == Pending::Until ? holds : !holds;
}

// Must run once per record, since it lowers running_ and gives up the host slot; callers check
// `ended` first. Entries left in tasks_, ready_ and the wait lists are skipped later by that flag.
void TaskRunner::MarkEnded(TaskRecord& record) {
  record.ended = true;
  record.pending = Pending::None;
  record.condition = nullptr;
  hasEnded_ = true;
  --running_;

  auto it = byHost_.find(record.hostId);
  if (it != byHost_.end()) {
    std::vector<TaskRecord*>& hosted = it->second;
    // Fills the gap with the last entry: removing slot 0 of [a, b, c] gives [c, b], and c's
    // hostSlot becomes 0. This loses the start order, which StopTasksOfHost restores by sorting.
    TaskRecord* last = hosted.back();
    hosted[record.hostSlot] = last;
    last->hostSlot = record.hostSlot;
    hosted.pop_back();
    if (hosted.empty()) byHost_.erase(it);
  }

  if (record.awaited) {
    auto& list = record.awaited->waiters;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&record](const RecordPtr& w) { return w.get() == &record; }),
               list.end());
    record.awaited = nullptr;
  }

  // Waiters are only queued, not stepped, so no other task's code runs while this one is being
  // taken apart.
  std::vector<RecordPtr> waiters;
  waiters.swap(record.waiters);
  for (RecordPtr& waiter : waiters) {
    if (waiter->ended || waiter->awaited != &record) continue;
    waiter->awaited = nullptr;
    waiter->pending = Pending::Resume;
    ready_.push_back(std::move(waiter));
  }
}

void TaskRunner::Finish(TaskRecord& record) {
  MarkEnded(record);
  DestroyFrame(record);
}

void TaskRunner::StopRecord(TaskRecord& record) {
  if (record.ended) return;
  MarkEnded(record);
  if (!record.inStep) DestroyFrame(record);
}

// Destroying the frame runs the destructors of the coroutine's locals, which may call back into
// the runner; the record is already marked ended and detached by then.
void TaskRunner::DestroyFrame(TaskRecord& record) {
  // The handle is cleared before the destroy call, so a call back into the runner cannot destroy
  // the same frame twice.
  auto frame = record.frame;
  record.frame = {};
  if (frame) frame.destroy();
}

bool TaskRunner::HostGone(const TaskRecord& record) const {
  // The host may no longer exist, so its pointer is only compared with what the id finds.
  return record.verifyHost &&
         Object::FindById(record.hostId) != static_cast<const Object*>(record.host);
}

void TaskRunner::RunReady() {
  // Steps may append to the queue, so a chain unwinds in one call: if C waits for B and B for A,
  // the end of A can let both finish here.
  while (!ready_.empty()) {
    RecordPtr record = std::move(ready_.front());
    ready_.pop_front();
    if (record->ended || record->inStep || record->pending != Pending::Resume) continue;
    if (HostGone(*record)) {
      StopRecord(*record);
      continue;
    }
    Step(*record);
  }
}

void TaskRunner::ResumeFrame() {
  ++passDepth_;
  RunReady();
  const long long frame = time_.frameCount;
  const double now = time_.time;
  const double real = time_.unscaledTime;
  // Tasks started during the pass are appended beyond this count and have already run their first
  // step. Access is by index because appending may reallocate the vector, and passDepth_ keeps
  // EndPass from shifting the entries.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskRecord* record = tasks_[i].get();
    if (record->ended || record->inStep || record->beganFrame >= frame) continue;
    switch (record->pending) {
      case Pending::NextFrame:
      case Pending::Until:
      case Pending::While:
        break;
      case Pending::Seconds:
        // With a deadline of 0.1, a clock at 0.099995 is enough: adding the slack gives 0.100005.
        if (now + kTimeSlack < record->deadline) continue;
        break;
      case Pending::RealSeconds:
        if (real + kTimeSlack < record->deadline) continue;
        break;
      default:
        continue;
    }
    // Checked before Poll, so that a condition does not run for a host that is gone.
    if (HostGone(*record)) {
      StopRecord(*record);
      continue;
    }
    if ((record->pending == Pending::Until || record->pending == Pending::While) && !Poll(*record)) {
      continue;
    }
    Step(*record);
    // Tasks that waited for this one continue now, ahead of later entries in the list.
    RunReady();
  }
  EndPass();
}

// There is no frame check here, so a task can advance at several fixed steps within one frame.
void TaskRunner::ResumeFixedStep() {
  ++passDepth_;
  RunReady();
  RunWaitList(fixedStepWaiting_, true);
  EndPass();
}

void TaskRunner::ResumeEndOfFrame() {
  ++passDepth_;
  RunReady();
  RunWaitList(endOfFrameWaiting_, false);
  EndPass();
}

// Waits that begin while the list is walked go into the fresh list, for the next pass.
void TaskRunner::RunWaitList(std::vector<RecordPtr>& list, bool fixedStep) {
  if (list.empty()) return;
  const Pending kind = fixedStep ? Pending::FixedStep : Pending::EndOfFrame;
  std::vector<RecordPtr> batch;
  batch.swap(list);
  for (RecordPtr& record : batch) {
    // Stopped tasks are not removed from the wait lists; their entries are dropped here.
    if (record->ended || record->inStep || record->pending != kind) continue;
    if (HostGone(*record)) {
      StopRecord(*record);
      continue;
    }
    Step(*record);
    RunReady();
  }
}

void TaskRunner::EndPass() {
  --passDepth_;
  // Records are erased only when no pass is walking tasks_ and no step is on the stack. Otherwise
  // hasEnded_ stays set and a later pass cleans up.
  if (passDepth_ > 0 || stepDepth_ > 0 || !hasEnded_) return;
  hasEnded_ = false;
  std::erase_if(tasks_, [](const RecordPtr& record) { return record->ended; });
}

void TaskRunner::StopTasksOf(const GameObject& object) {
  if (byHost_.empty()) return;
  for (const auto& component : object.Components()) StopTasksOfHost(*component);
}

void TaskRunner::StopTasksOfHost(const Component& host) {
  auto it = byHost_.find(host.InstanceId());
  if (it == byHost_.end()) return;
  // Works on a copy that shares ownership, because each stop changes the host's list and may erase
  // its map entry. A task ended meanwhile by another's destructor is ignored by StopRecord.
  std::vector<RecordPtr> doomed;
  doomed.reserve(it->second.size());
  for (TaskRecord* record : it->second) doomed.push_back(record->shared_from_this());
  std::sort(doomed.begin(), doomed.end(),
            [](const RecordPtr& a, const RecordPtr& b) { return a->sequence < b->sequence; });
  for (const RecordPtr& record : doomed) StopRecord(*record);
}

void TaskRunner::StopEverything() {
  // Destructors of coroutine locals may stop (or even start) tasks: repeat until none is left.
  while (!tasks_.empty()) {
    std::vector<RecordPtr> batch;
    // The batch is detached first, since a task started by a destructor is appended to tasks_ and
    // would upset a walk over it.
    batch.swap(tasks_);
    for (const RecordPtr& record : batch) StopRecord(*record);
  }
  fixedStepWaiting_.clear();
  endOfFrameWaiting_.clear();
  ready_.clear();
  byHost_.clear();
  hasEnded_ = false;
}

}  // namespace tuft
