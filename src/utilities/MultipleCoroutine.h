#pragma once
// Runs a list of routine factories one after another on a host, once or in an endless cycle, and
// stops everything it started on request. A factory returns a fresh routine, or nothing (it is
// then skipped without waiting); each pass calls the factories again, so a factory may do work of
// its own before returning its routine.
//
// Copies share one state, like references to one object: a running pass keeps that state alive,
// so dropping every copy without Dispose lets the started tasks run on (they still end with the
// host's object).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"

namespace tuft {
class Component;
}

namespace tuft::Utilities {

class MultipleCoroutine {
 public:
  using RoutineFactory = std::function<std::optional<Routine>()>;
  using const_iterator = std::vector<RoutineFactory>::const_iterator;

  explicit MultipleCoroutine(Component& host);

  // Appending while a pass runs is not supported (the pass walks the live list).
  void Add(RoutineFactory factory);
  // One pass over the factories, or (with `loop`) passes without end; the started task joins
  // currentActiveRoutines.
  void StartCoroutines(bool loop = false);
  // Stops every listed task that is set, in list order, through the host; the list is kept.
  void StopAllCoroutines();
  void Dispose() { StopAllCoroutines(); }

  // The factories, in order.
  const_iterator begin() const { return state->ienimeratorFunc.begin(); }
  const_iterator end() const { return state->ienimeratorFunc.end(); }

  // Every task it started and has not yet removed (tests and diagnostics).
  const std::vector<TaskHandle>& CurrentActiveRoutines() const { return state->currentActiveRoutines; }

 private:
  struct State {
    Ref<Component> host;
    std::vector<TaskHandle> currentActiveRoutines;
    std::vector<RoutineFactory> ienimeratorFunc;
    bool infiniteLoop = false;
  };

  static Routine ChainExecute(std::shared_ptr<State> state);
  static Routine LoopExecute(std::shared_ptr<State> state);
  static void StopAll(State& state);
  static void Forget(State& state, const TaskHandle& handle);

  std::shared_ptr<State> state;
};

}  // namespace tuft::Utilities
