/*
 * Builds small coroutines around a wait and keeps the one component that hosts global tasks.
 * StartCoroutine and StopCoroutine both reach that host through Handler. The builders' argument
 * checks are part of the routine, so a missing callback is logged when the task starts, not when
 * it is built. Callbacks are taken by value and live in the coroutine's frame across its waits;
 * whatever they capture by reference must outlive the task.
 */
#include "utilities/CoroutineUtils.h"

#include <utility>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utilities/CoroutineHandler.h"

namespace tuft::Utilities {

CoroutineHandler& CoroutineUtils::Handler() {
  if (CoroutineHandler* handler = coroutineHandler.Get()) return *handler;
  std::vector<CoroutineHandler*> found = FindObjectsOfType<CoroutineHandler>();
  CoroutineHandler* handler = found.empty() ? nullptr : found.front();
  if (!handler) {
    GameObject* object = GameObject::Create("Coroutine Handler");
    handler = object->AddComponent<CoroutineHandler>();
  }
  // Remembered so that later calls skip the scene search.
  coroutineHandler = handler;
  return *handler;
}

TaskHandle CoroutineUtils::StartCoroutine(Routine routine) {
  return Handler().StartCoroutine(std::move(routine));
}

void CoroutineUtils::StopCoroutine(const TaskHandle& handle) { Handler().StopCoroutine(handle); }

Routine CoroutineUtils::Delay(float time, Action postExecute) {
  co_yield Wait::Seconds(time);
  // Calling an empty std::function throws, hence the test.
  if (postExecute) postExecute();
}

Routine CoroutineUtils::Delay(float time) { co_yield Wait::Seconds(time); }

Routine CoroutineUtils::Delay(std::optional<Wait> yieldInstruction, Action postExecute) {
  co_yield yieldInstruction;
  if (postExecute) postExecute();
}

void CoroutineUtils::StopCoroutineIfRunning(Component& host, TaskHandle& handle) {
  if (!handle.IsSet()) return;
  host.StopCoroutine(handle);
  // Once cleared, a second call returns at the first line instead of stopping the same task again.
  handle.Reset();
}

void CoroutineUtils::StopCoroutineIfRunning(Component& host, const TaskHandle& handle) {
  // The caller's handle is const here and stays set after the stop.
  if (handle.IsSet()) host.StopCoroutine(handle);
}

Routine CoroutineUtils::LoopExecute(Action execute, std::optional<Wait> yieldInstruction) {
  if (!execute) {
    Log::Error("[CoroutineUtils - LoopExecute] execute is required: the loop ends at once.");
    co_return;
  }
  while (true) {
    execute();
    // This wait hands control back to the scheduler; without it the loop would never leave the
    // start call.
    co_yield yieldInstruction;
  }
}

Routine CoroutineUtils::LoopExecute(Action execute, std::optional<Wait> yieldInstruction,
                                    Predicate stopFunc, Action postExecute) {
  if (!execute || !stopFunc) {
    Log::Error("[CoroutineUtils - LoopExecute] execute and stopFunc are required: the loop ends at once.");
    co_return;
  }
  // Tested again after each wait, so a stop that comes true meanwhile prevents another run. If it
  // is true at the start, execute never runs but postExecute still does.
  while (!stopFunc()) {
    execute();
    co_yield yieldInstruction;
  }
  if (postExecute) postExecute();
}

Routine CoroutineUtils::ExecuteAfter(Action executeAction, std::optional<Wait> yieldInstruction) {
  if (!executeAction) {
    Log::Error("[CoroutineUtils - ExecuteAfter] executeAction is required: nothing is run.");
    co_return;
  }
  co_yield yieldInstruction;
  executeAction();
}

}  // namespace tuft::Utilities
