// Income per cut blade: how many cuts a second the money store takes with the periodic batch
// (one store write per saveDelay) against a write per cut, and the money display on top of it
// (floating parts, merging, count-up). Frames run between cuts as the game runs them: ten cuts a
// frame at 60 frames a second, so the batch and the display do their per-frame work too.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/CurrencyManager.h"
#include "ui/ScoreView.h"

namespace {

using tuft::CurrencyManager;
using SaveType = CurrencyManager::SaveType;

constexpr int kCutsPerFrame = 10;
constexpr float kFrame = 1.0f / 60;

class Game {
 public:
  explicit Game(SaveType onPositive, bool withDisplay) {
    tuft::PlayerPrefs::SetStore(store_.get());
    tuft::GameObject* object = tuft::GameObject::Create("Money");
    object->SetActive(false);
    money = object->AddComponent<CurrencyManager>();
    money->saveKey = "Money";
    money->saveTypeOnPositiveDelta = onPositive;
    object->SetActive(true);
    if (withDisplay) AddDisplay();
    engine_.Frame(kFrame);
  }
  ~Game() { tuft::PlayerPrefs::SetStore(nullptr); }

  void Frame() { engine_.Frame(kFrame); }

  CurrencyManager* money = nullptr;

 private:
  // Wired as the game controller wires it: spending at once, income through the parts.
  void AddDisplay() {
    auto* label = tuft::GameObject::Create("Score")->AddComponent<tuft::Text>();
    tuft::GameObject* prefab = tuft::GameObject::CreateTemplate("ScorePart");
    prefab->AddComponent<tuft::Text>();
    auto* view = tuft::GameObject::Create("ScoreView")->AddComponent<tuft::ScoreView>();
    view->scoreText = label;
    view->scorePartPrefab = prefab->GetComponent<tuft::Text>();
    view->scorePartsOffset = {0, -200};
    view->offsetRandomBox = {300, 80};
    view->angleRandomRange = 20;
    view->Init(0);
    money->CurrencyChanged.Add([view](double, double delta) {
      if (delta < 0) {
        view->ChangeScoreImmediately(delta);
      } else {
        view->ChangeScore(delta);
      }
    });
  }

  std::unique_ptr<tuft::KeyValueStore> store_ = tuft::KeyValueStore::InMemory();
  tuft::Engine engine_;
};

void RunCuts(benchmark::State& state, SaveType onPositive, bool withDisplay) {
  Game game(onPositive, withDisplay);
  int inFrame = 0;
  int saves = 0;
  game.money->CurrencySaved.Add([&saves](double) { ++saves; });
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.money->Transaction(1.25));
    if (++inFrame == kCutsPerFrame) {
      inFrame = 0;
      game.Frame();
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["writes_per_cut"] =
      static_cast<double>(saves) / static_cast<double>(state.iterations());
}

void BM_CutsBatchedSave(benchmark::State& state) { RunCuts(state, SaveType::Delay, false); }
BENCHMARK(BM_CutsBatchedSave);

void BM_CutsImmediateSave(benchmark::State& state) { RunCuts(state, SaveType::Immediately, false); }
BENCHMARK(BM_CutsImmediateSave);

void BM_CutsBatchedSaveWithDisplay(benchmark::State& state) {
  RunCuts(state, SaveType::Delay, true);
}
BENCHMARK(BM_CutsBatchedSaveWithDisplay);

// N incomes in one go and the frames they span, as a burst of cuts after a bonus explosion.
void BM_IncomeBurst(benchmark::State& state) {
  const auto count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Game game(SaveType::Delay, true);
    state.ResumeTiming();
    for (std::int64_t i = 0; i < count; ++i) {
      game.money->Transaction(3.5);
      if (i % kCutsPerFrame == kCutsPerFrame - 1) game.Frame();
    }
    benchmark::DoNotOptimize(game.money->CurrentValue());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_IncomeBurst)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
