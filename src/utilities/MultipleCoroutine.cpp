/*
 * Runs the factories as nested host tasks: StartCoroutines starts either one ChainExecute pass or
 * a LoopExecute task that starts such passes one after another. Each level puts the handle it
 * waits on into the shared list and removes it after the wait. While a looping run waits on a
 * step, the list therefore holds the loop, its pass and the step, and StopAll reaches all three.
 */
#include "utilities/MultipleCoroutine.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace tuft::Utilities {

MultipleCoroutine::MultipleCoroutine(Component& host) : state(std::make_shared<State>()) {
  state->host = &host;
}

void MultipleCoroutine::Add(RoutineFactory factory) {
  if (!factory) {
    Log::Error("[MultipleCoroutine - Add] The routine factory is empty; it is not added.");
    return;
  }
  state->ienimeratorFunc.push_back(std::move(factory));
}

void MultipleCoroutine::StartCoroutines(bool loop) {
  // A pass reads this flag from the shared state when it ends, so a later call also changes it for
  // passes already running.
  state->infiniteLoop = loop;
  Component* host = state->host.Get();
  if (!host) {
    Log::Error("[MultipleCoroutine - StartCoroutines] The host was destroyed; nothing is started.");
    return;
  }
  TaskHandle handle = host->StartCoroutine(loop ? LoopExecute(state) : ChainExecute(state));
  state->currentActiveRoutines.push_back(std::move(handle));
}

void MultipleCoroutine::StopAllCoroutines() { StopAll(*state); }

void MultipleCoroutine::StopAll(State& s) {
  Component* host = s.host.Get();
  if (!host) return;  // its tasks ended with it
  // Stopping runs coroutine destructors, which may touch the list: walk a copy.
  std::vector<TaskHandle> handles = s.currentActiveRoutines;
  for (const TaskHandle& handle : handles) {
    if (handle.IsSet()) host->StopCoroutine(handle);
  }
}

void MultipleCoroutine::Forget(State& s, const TaskHandle& handle) {
  auto it = std::find(s.currentActiveRoutines.begin(), s.currentActiveRoutines.end(), handle);
  if (it != s.currentActiveRoutines.end()) s.currentActiveRoutines.erase(it);
}

Routine MultipleCoroutine::ChainExecute(std::shared_ptr<State> s) {
  for (std::size_t i = 0; i < s->ienimeratorFunc.size(); ++i) {
    // A copy: the factory may append to the list it lives in.
    RoutineFactory factory = s->ienimeratorFunc[i];
    std::optional<Routine> routine = factory();
    if (!routine) continue;
    // Looked up again for each step, because the host may have been destroyed during the previous
    // wait.
    Component* host = s->host.Get();
    if (!host) co_return;
    TaskHandle step = host->StartCoroutine(std::move(*routine));
    s->currentActiveRoutines.push_back(step);
    co_yield step;
    Forget(*s, step);
  }
  // A looping pass must skip this: the list also holds the LoopExecute task, so stopping
  // everything here would end the cycle after its first pass.
  if (!s->infiniteLoop) StopAll(*s);
}

Routine MultipleCoroutine::LoopExecute(std::shared_ptr<State> s) {
  while (true) {
    Component* host = s->host.Get();
    if (!host) co_return;
    TaskHandle pass = host->StartCoroutine(ChainExecute(s));
    s->currentActiveRoutines.push_back(pass);
    co_yield pass;
    Forget(*s, pass);
  }
}

}  // namespace tuft::Utilities
