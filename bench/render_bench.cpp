// What the field costs to draw: building one frame's triangles for N grass tufts (the per-frame
// work of the world renderers), and the whole frame into a 540x960 software canvas.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/WorldDrawList.h"

namespace tuft {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A top-down camera over a square grid of `side` x `side` tufts that fills the view, blades as
// children of one field object, as the grass field makes them.
Camera* BuildField(int side) {
  Screen::SetSize(kWidth, kHeight);
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 10, 0});
  cameraObject->transform().SetRotation(Quaternion::Euler(90, 0, 0));
  auto* camera = cameraObject->AddComponent<Camera>();
  const float spacing = 0.1f;
  camera->SetOrthographicSize(static_cast<float>(side) * spacing * 0.5f * 1.8f);
  GameObject* field = GameObject::Create("Field");
  auto light = Material::Create(Color(0.4f, 0.75f, 0.3f));
  auto dark = Material::Create(Color(0.3f, 0.6f, 0.2f));
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      GameObject* blade = GameObject::Create("Grass", field->transform());
      const float half = static_cast<float>(side) * 0.5f;
      blade->transform().SetLocalPosition({spacing * (static_cast<float>(i) - half), 0,
                                           spacing * (static_cast<float>(j) - half)});
      auto* renderer = blade->AddComponent<ShapeRenderer>(Shape::Tuft, Vector2{spacing, spacing},
                                                          (i + j) % 2 ? light : dark);
      renderer->SetHeight(1);
    }
  }
  return camera;
}

void BM_BuildFieldTriangles(benchmark::State& state) {
  Engine engine;
  Camera* camera = BuildField(static_cast<int>(state.range(0)));
  GeometryBatch batch;
  const ViewProjection view = ViewProjection::FromCamera(*camera, kWidth, kHeight);
  for (auto _ : state) {
    WorldDrawList::Main().BuildOrder(RenderOrder::kField, view, batch);
    benchmark::DoNotOptimize(batch.Buffers().data());
  }
  state.counters["tufts"] = static_cast<double>(state.range(0) * state.range(0));
  state.counters["triangles"] = static_cast<double>(batch.TriangleCount());
}
BENCHMARK(BM_BuildFieldTriangles)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DrawFieldFrameSoftware(benchmark::State& state) {
  Engine engine;
  BuildField(static_cast<int>(state.range(0)));
  std::string error;
  auto canvas = OffscreenCanvas::Create(kWidth, kHeight, error);
  for (auto _ : state) {
    DrawSceneFrame(canvas->Draw());
    benchmark::DoNotOptimize(canvas->PixelAt(kWidth / 2, kHeight / 2));
  }
  state.counters["drawCalls"] = WorldDrawList::Main().LastStats(RenderOrder::kField).drawCalls;
}
BENCHMARK(BM_DrawFieldFrameSoftware)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// A steady stream of cut bursts: 500 live particles simulated and drawn as soft dots.
void BM_ParticlesSimulateAndBuild(benchmark::State& state) {
  Engine engine;
  Camera* camera = BuildField(1);
  GameObject* object = GameObject::Create("Bursts");
  auto* system = object->AddComponent<ParticleSystem>();
  system->Stop();
  system->emission.rateOverTime = 0;
  system->main.startLifetime = 1e6f;
  system->colorOverLifetime.enabled = true;
  system->Emit(static_cast<int>(state.range(0)));
  GeometryBatch batch;
  const ViewProjection view = ViewProjection::FromCamera(*camera, kWidth, kHeight);
  for (auto _ : state) {
    system->Simulate(1.0f / 60.0f);
    WorldDrawList::Main().BuildOrder(RenderOrder::kParticles, view, batch);
    benchmark::DoNotOptimize(batch.Buffers().data());
  }
}
BENCHMARK(BM_ParticlesSimulateAndBuild)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
