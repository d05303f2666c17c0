// The cut burst's particles as the game makes them: two bursts of ten a frame from an emitter
// with the shipped grass settings (a hemisphere, gravity, colour and size over the lifetime),
// simulated at 60 frames a second, so about 650 particles are alive at any time; and emission
// alone.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBurstsPerFrame = 2;
constexpr int kBurst = 10;

ParticleSystem* MakeGrassBurst() {
  GameObject* object = GameObject::Create("Grass Burst");
  auto* system = object->AddComponent<ParticleSystem>();
  system->Stop();
  system->main.startLifetime = MinMax(0.35f, 0.7f);
  system->main.startSpeed = MinMax(1.2f, 2.6f);
  system->main.startSize = MinMax(0.07f, 0.14f);
  system->main.gravityModifier = 0.45f;
  system->main.maxParticles = 3000;
  system->emission.enabled = false;
  system->shape.shapeType = ParticleShapeType::Hemisphere;
  system->shape.radius = 0.15f;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color = Gradient::Solid(Color(1, 1, 1, 1));
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.35f);
  system->renderer.renderMode = ParticleRenderMode::Square;
  return system;
}

// One game frame of cuts: bursts at two blades, then the frame's ageing.
void Frame(ParticleSystem& system, int frame) {
  for (int b = 0; b < kBurstsPerFrame; ++b) {
    system.transform().SetPosition({static_cast<float>(frame % 17), 0, static_cast<float>(b)});
    system.Emit(kBurst);
  }
  system.Simulate(kFrame);
}

void Warm(ParticleSystem& system) {
  for (int frame = 0; frame < 120; ++frame) Frame(system, frame);
}

void BM_CutBurstFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  ParticleSystem* system = MakeGrassBurst();
  Warm(*system);
  int frame = 0;
  for (auto _ : state) Frame(*system, ++frame);
  state.counters["alive"] = static_cast<double>(system->ParticleCount());
}
BENCHMARK(BM_CutBurstFrame);

void BM_EmitBurstOfTen(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  ParticleSystem* system = MakeGrassBurst();
  system->main.maxParticles = 1 << 30;
  for (auto _ : state) {
    system->Emit(kBurst);
    if (system->ParticleCount() > 100000) {
      state.PauseTiming();
      system->Clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_EmitBurstOfTen);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
