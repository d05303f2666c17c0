// The regrowth pass alone: a field of blades that are all regrowing at once (as under 22 drones),
// each recut as soon as it stands, on the engine's own frame loop and physics world. One
// iteration is one frame of 1/60 s. With a steady frame time the blades wait deferred for their
// events; with a frame time that changes every frame (as in a window) every blade is stepped.
//
//   bench_regrowth_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "field/FieldLayers.h"
#include "field/Grass.h"
#include "field/data/FieldTemplates.h"

namespace tuft::regrowth_bench {
namespace {

constexpr float kFrame = 1.0f / 60;

FieldData::GrassTemplate BladeData() {
  FieldData::GrassTemplate data;
  data.name = "Blade";
  data.timeForGrow = 10.0;
  data.canCutDelta = 0.5f;
  data.modelSize = 1.172366f;
  data.destroyParticleName = "GrassDestroyParticle";
  data.growCurve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.6f, 0.3f, 1, 1),
                                   Keyframe(1, 1, 0, 0)});
  data.colliderSize = {0.3f, 1.0f, 0.3f};
  data.look = {0.3f, 0.3f, 0.8f, 3, Color(0.2f, 0.7f, 0.2f)};
  return data;
}

// Blades on a grid, cut a few each frame over the first grow time so that their regrowths are
// spread out, then recut whenever one stands again.
void RegrowthFrames(benchmark::State& state) {
  const int blades = static_cast<int>(state.range(0));
  const bool steadyFrames = state.range(1) != 0;
  Layers::Reset();
  FieldLayers::Install();
  {
    Engine engine;
    PhysicsWorld world{engine};
    Grass* prefab = FieldData::FieldTemplates::BuildGrass(BladeData());
    std::vector<Grass*> field;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blades))));
    for (int i = 0; i < blades; ++i) {
      const Vector3 at(static_cast<float>(i % side), 0, static_cast<float>(i / side));
      Grass* grass = Instantiate(*prefab);
      grass->transform().SetPosition(at);
      grass->GetComponent<Collider>()->SyncTransform();
      grass->Init(at, nullptr);
      field.push_back(grass);
    }
    const int spread = static_cast<int>(10.0f / kFrame);
    for (int frame = 0; frame < spread; ++frame) {
      for (int i = frame * blades / spread; i < (frame + 1) * blades / spread; ++i) {
        field[static_cast<std::size_t>(i)]->Cut(Grass::GrassCutType::Saw);
      }
      engine.Frame(kFrame);
    }
    long long frame = 0;
    for (auto _ : state) {
      const float jitter = steadyFrames ? 0.0f : static_cast<float>(frame % 3) * 1e-4f;
      engine.Frame(kFrame + jitter);
      for (Grass* grass : field) {
        if (!grass->IsRegrowing()) grass->Cut(Grass::GrassCutType::Saw);
      }
      ++frame;
    }
    state.counters["blades"] = static_cast<double>(blades);
  }
  Layers::Reset();
}
BENCHMARK(RegrowthFrames)
    ->ArgNames({"blades", "steady"})
    ->Args({960, 1})
    ->Args({960, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tuft::regrowth_bench

BENCHMARK_MAIN();
