// The task side of Component and the engine's task scheduler.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskRunner.h"

namespace tuft {

std::unique_ptr<TaskScheduler> CreateTaskScheduler() {
  // The engine creates its scheduler while it is already the current engine.
  return std::make_unique<TaskRunner>(Engine::Current().TimeData());
}

TaskHandle Component::StartCoroutine(Routine routine) {
  return TaskRunner::Current().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const TaskHandle& handle) {
  TaskRunner::Current().Stop(*this, handle);
}

void Component::StopAllCoroutines() { TaskRunner::Current().StopTasksOfHost(*this); }

}  // namespace tuft
