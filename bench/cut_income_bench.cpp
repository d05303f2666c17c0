// Cut income through the whole game scene: the game controller's cut handler pays each blade
// through the money store (batched saves), the money display (floating parts, count-up), the
// global level and the upgrade panel (every button hears every balance change). The scene is the
// shipped one, built headless as `tuftmire --headless` builds it; ten cuts a frame at 60 frames a
// second, so the per-frame work of all of these is counted too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "field/Grass.h"
#include "field/GrassField.h"
#include "game/GameController.h"

namespace tuft::cut_income_bench {
namespace {

constexpr int kCutsPerFrame = 10;
constexpr float kFrame = 1.0f / 60;

class Scene {
 public:
  Scene() {
    Log::SetConsoleLevel(LogLevel::Warning);
    saveDir_ = std::filesystem::temp_directory_path() /
               ("tuftmire-cut-income-bench-" + std::to_string(::getpid()));
    AppOptions options;
    options.headless = true;
    options.quiet = true;
    options.seconds = 0;  // builds the scene and stops; the scene lives on with the app
    options.seed = 7;
    options.saveDir = saveDir_;
    app_ = std::make_unique<GameApp>(options);
    if (app_->Run() != kExitOk || !app_->GameEngine()) return;
    Frame();  // the scene's Starts: the controller builds the field
    controller = FindObjectOfType<GameController>();
    if (GrassField* field = FindObjectOfType<GrassField>(); field && !field->Grasses().empty()) {
      blade = field->Grasses().front().Get();
    }
  }
  ~Scene() {
    app_.reset();
    std::filesystem::remove_all(saveDir_);
  }
  bool Ready() const { return controller && blade; }
  void Frame() { app_->GameEngine()->Frame(kFrame); }

  GameController* controller = nullptr;
  Grass* blade = nullptr;

 private:
  std::filesystem::path saveDir_;
  std::unique_ptr<GameApp> app_;
};

void RunCuts(benchmark::State& state, Grass::GrassCutType type) {
  Scene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the game scene did not build");
    return;
  }
  int inFrame = 0;
  for (auto _ : state) {
    scene.controller->OnGrassCut(*scene.blade, type);
    if (++inFrame == kCutsPerFrame) {
      inFrame = 0;
      scene.Frame();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SawCutsInTheGameScene(benchmark::State& state) {
  RunCuts(state, Grass::GrassCutType::Saw);
}
BENCHMARK(BM_SawCutsInTheGameScene);

void BM_FingerCutsInTheGameScene(benchmark::State& state) {
  RunCuts(state, Grass::GrassCutType::Finger);
}
BENCHMARK(BM_FingerCutsInTheGameScene);

// The frames alone, for the share of a frame in the figures above.
void BM_FramesOfTheGameScene(benchmark::State& state) {
  Scene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the game scene did not build");
    return;
  }
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FramesOfTheGameScene);

}  // namespace
}  // namespace tuft::cut_income_bench

BENCHMARK_MAIN();
