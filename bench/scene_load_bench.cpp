// Start-up cost of the designer's data: the scene and template files built by the loader alone,
// and the whole headless start (data, store, scene) to the end of the first frame.
//
//   build/bench/bench_scene_load_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/SceneData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace tuft {
namespace {

void DestroyAll(Scene& scene) {
  std::vector<GameObject*> roots;
  for (const auto& root : scene.Roots()) roots.push_back(root.get());
  for (GameObject* root : roots) DestroyImmediate(root);
}

void BM_LoadTemplatesAndScene(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  std::vector<std::string> errors;
  for (auto _ : state) {
    if (!LoadTemplates(TUFT_DATA_DIR, errors) ||
        !LoadGameScene(TUFT_DATA_DIR, engine.Scenes().ActiveScene(), errors)) {
      state.SkipWithError("the shipped scene data does not load");
      return;
    }
    state.PauseTiming();
    DestroyAll(engine.Scenes().ActiveScene());
    DestroyAll(engine.Scenes().TemplateScene());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadTemplatesAndScene)->Unit(benchmark::kMicrosecond);

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  const std::filesystem::path saveDir = std::filesystem::temp_directory_path() /
                                        ("tuftmire-scene-bench-" + std::to_string(::getpid()));
  AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.seed = 12345;
  options.saveDir = saveDir;
  for (auto _ : state) {
    auto app = std::make_unique<GameApp>(options);
    if (app->Prepare() != kExitOk || !app->RunFrames(1)) {
      state.SkipWithError("the game did not start");
      break;
    }
    // The store and the scene go away untimed.
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
