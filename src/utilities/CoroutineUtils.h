#pragma once
// Ready-made routines (Delay, LoopExecute, ExecuteAfter) and the global host. Building a routine
// runs none of it: it runs once started on a host, either a component of the caller's own (the
// task then ends with that object) or the global host through StartCoroutine (it outlives every
// scene object). Each builder allocates one coroutine frame; repetitions allocate nothing.
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/Wait.h"

namespace tuft {
class Component;
}

namespace tuft::Utilities {

class CoroutineHandler;

class CoroutineUtils {
 public:
  using Action = std::function<void()>;
  using Predicate = std::function<bool()>;

  // On the global host, found or created on first use ("Coroutine Handler").
  static TaskHandle StartCoroutine(Routine routine);
  static void StopCoroutine(const TaskHandle& handle);

  // Waits `time` seconds of scaled game time, then runs `postExecute` if it is set. A time of 0
  // or less still waits until the next frame.
  static Routine Delay(float time, Action postExecute);
  static Routine Delay(float time);
  // Waits once on `yieldInstruction` (empty: until the next frame), then runs `postExecute` if set.
  static Routine Delay(std::optional<Wait> yieldInstruction, Action postExecute);

  // If the handle is set: stops the task on `host`; the first form also clears the caller's handle.
  static void StopCoroutineIfRunning(Component& host, TaskHandle& handle);
  static void StopCoroutineIfRunning(Component& host, const TaskHandle& handle);

  // Endless: runs `execute` (the first time inside the start call), then waits on
  // `yieldInstruction` (the same object every time; empty: the next frame), and again.
  static Routine LoopExecute(Action execute, std::optional<Wait> yieldInstruction = std::nullopt);
  // Before each run of `execute`, the first included, tests `stopFunc`: once it is true, runs
  // `postExecute` if set and ends.
  static Routine LoopExecute(Action execute, std::optional<Wait> yieldInstruction,
                             Predicate stopFunc, Action postExecute = {});

  // Waits once on `yieldInstruction` (empty: until the next frame; polled waits such as
  // Wait::RealSeconds are Waits too), then runs `executeAction`, which is required.
  static Routine ExecuteAfter(Action executeAction,
                              std::optional<Wait> yieldInstruction = std::nullopt);

 private:
  // The global host: the remembered one while it lives, else the first active one in the loaded
  // scenes, else a new one.
  static CoroutineHandler& Handler();

  inline static Ref<CoroutineHandler> coroutineHandler;
};

}  // namespace tuft::Utilities
