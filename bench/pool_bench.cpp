// What a pooled effect costs against cloning and destroying one each time, and whether a push
// stays cheap as the number of objects the pool has handed out grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "utilities/ObjectPool.h"

namespace tuft {
namespace {

using Utilities::ObjectPool;

struct Burst : Component {
  TUFT_COMPONENT(Burst)
 public:
  Burst() { UseFrameHooks(0); }
};

TUFT_FIELDS(Burst, Component) {}

// A template like a small effect: a root with a few child parts.
Burst* MakeEffectTemplate() {
  GameObject* root = GameObject::CreateTemplate("Effect");
  for (int i = 0; i < 3; ++i) GameObject::Create("Part", root->transform());
  return root->AddComponent<Burst>();
}

void BM_PullAndPushOneEffect(benchmark::State& state) {
  Engine engine;
  Burst* prefab = MakeEffectTemplate();
  // Other objects the pool has handed out (and that are in use), which a push must not walk.
  std::vector<Burst*> inUse = ObjectPool::PullOrCreate(prefab, static_cast<int>(state.range(0)));
  ObjectPool::Push(ObjectPool::PullOrCreate(prefab));
  for (auto _ : state) {
    Burst* effect = ObjectPool::PullOrCreate(prefab);
    benchmark::DoNotOptimize(effect);
    ObjectPool::Push(effect);
  }
  state.counters["handedOut"] = static_cast<double>(inUse.size());
}
BENCHMARK(BM_PullAndPushOneEffect)->Arg(0)->Arg(100)->Arg(10000);

void BM_CloneAndDestroyOneEffect(benchmark::State& state) {
  Engine engine;
  Burst* prefab = MakeEffectTemplate();
  for (auto _ : state) {
    Burst* effect = Instantiate(*prefab);
    benchmark::DoNotOptimize(effect);
    Destroy(&effect->gameObject());
    engine.FlushDestroyQueue();
  }
}
BENCHMARK(BM_CloneAndDestroyOneEffect);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
