// Task runner throughput: resumptions per second for tasks waiting on the next frame, on scaled
// seconds and on physics steps, and the cost of starting and stopping a task.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

class BenchHost : public Component {
  TUFT_COMPONENT(BenchHost)
};

TUFT_FIELDS(BenchHost, Component) {}

Routine CountForever(std::int64_t* steps, Wait wait) {
  while (true) {
    ++*steps;
    co_yield wait;
  }
}

// `tasks` tasks spread over 100 hosts, each looping on `wait`; one benchmark iteration is one frame.
void RunFrames(benchmark::State& state, Wait wait, float delta) {
  Engine engine;
  std::vector<BenchHost*> hosts;
  for (int i = 0; i < 100; ++i) {
    hosts.push_back(GameObject::Create("Host")->AddComponent<BenchHost>());
  }
  std::int64_t steps = 0;
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) {
    hosts[static_cast<std::size_t>(i) % hosts.size()]->StartCoroutine(CountForever(&steps, wait));
  }
  const std::int64_t started = steps;
  for (auto _ : state) engine.Frame(delta);
  state.SetItemsProcessed(steps - started);
  state.counters["resumes_per_frame"] =
      benchmark::Counter(static_cast<double>(steps - started) / static_cast<double>(state.iterations()));
}

void BM_NextFrame(benchmark::State& state) { RunFrames(state, Wait::NextFrame(), 1.0f / 60); }
// Every task's 0.05 s wait ends every third frame: the other frames only test deadlines.
void BM_Seconds(benchmark::State& state) { RunFrames(state, Wait::Seconds(0.05f), 1.0f / 60); }
// Three-frame pause in real seconds, polled.
void BM_RealSeconds(benchmark::State& state) { RunFrames(state, Wait::RealSeconds(0.05f), 1.0f / 60); }
// Five physics steps a frame.
void BM_FixedStep(benchmark::State& state) { RunFrames(state, Wait::FixedStep(), 0.1f); }

BENCHMARK(BM_NextFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Seconds)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Start a task whose first step waits, then stop it: the frame, its record and its handle.
void BM_StartStop(benchmark::State& state) {
  Engine engine;
  BenchHost* host = GameObject::Create("Host")->AddComponent<BenchHost>();
  std::int64_t steps = 0;
  for (auto _ : state) {
    TaskHandle handle = host->StartCoroutine(CountForever(&steps, Wait::Seconds(1)));
    host->StopCoroutine(handle);
  }
  engine.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartStop);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
