// Frames of the headless game (the whole app: scene, field, physics, particles) while a bonus
// blast grows over the full field and pickups tumble on it, against the same number of frames
// without them; each frame is then drawn with the software renderer (as a window or a screenshot
// draws it; a headless frame itself draws nothing), timed apart. Each round drops `pickups`
// pickups of the shipped kinds in turn and sets off the longest blast (the big bang) at the
// field's centre, then runs its frames. Prints, last:
//   bonus_bench blades=<B> pickups=<P> frames=<F> idle_ms=<mean ms a frame without>
//     blast_ms=<mean ms a frame with> blast_max_ms=<slowest frame with>
//     draw_idle_ms=<mean ms to draw a frame without> draw_blast_ms=<... with> bonus_cuts=<C>
//
//   bench_bonus_bench [--rounds R] [--pickups P]     (defaults 5 and 6)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "boosters/Bonus.h"
#include "boosters/BonusEffect.h"
#include "boosters/BonusesController.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "field/GrassField.h"

namespace tuft::bonus_bench {
namespace {

using Clock = std::chrono::steady_clock;

int Usage(const char* why) {
  std::fprintf(stderr, "%s\nusage: bench_bonus_bench [--rounds R] [--pickups P]\n", why);
  return 2;
}

struct FrameTimes {
  double mean = 0, slowest = 0, draw = 0;  // milliseconds
};

double Since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Runs `frames` frames one by one, drawing each after it.
FrameTimes TimeFrames(GameApp& app, OffscreenCanvas& canvas, int frames) {
  FrameTimes times;
  for (int i = 0; i < frames; ++i) {
    auto begin = Clock::now();
    app.RunFrames(1);
    const double ms = Since(begin);
    times.mean += ms / frames;
    times.slowest = std::max(times.slowest, ms);
    begin = Clock::now();
    DrawSceneFrame(canvas.Draw());
    times.draw += Since(begin) / frames;
  }
  return times;
}

const BonusesController::BonusSettings* Biggest(const BonusesController& controller) {
  const BonusesController::BonusSettings* best = nullptr;
  for (const auto& kind : controller.prefabs) {
    const Bonus* bonus = kind.prefab.Get();
    if (!bonus || !bonus->effectPrefab) continue;
    if (!best || bonus->effectPrefab->effectTime > best->prefab->effectPrefab->effectTime) {
      best = &kind;
    }
  }
  return best;
}

int Run(int rounds, int pickups) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::filesystem::path saveDir = std::filesystem::temp_directory_path() /
                                        ("tuftmire-bonus-bench-" + std::to_string(::getpid()));
  AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.seed = 12345;
  options.saveDir = saveDir;
  GameApp app(options);
  if (app.Prepare() != kExitOk) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  app.RunFrames(30);
  std::string error;
  auto canvas = OffscreenCanvas::Create(540, 960, error);
  if (!canvas) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  BonusesController* controller = FindObjectOfType<BonusesController>();
  GrassField* field = FindObjectOfType<GrassField>();
  const BonusesController::BonusSettings* blast = controller ? Biggest(*controller) : nullptr;
  if (!blast || !field) {
    std::fprintf(stderr, "the shipped data has no bonus kinds with effects\n");
    return 1;
  }
  // The blast's time, at 60 frames a second, plus a little.
  const int frames = static_cast<int>(blast->prefab->effectPrefab->effectTime * 60) + 6;
  double idle = 0, withBlast = 0, slowest = 0, drawIdle = 0, drawBlast = 0;
  for (int round = 0; round < rounds; ++round) {
    const FrameTimes quiet = TimeFrames(app, *canvas, frames);
    idle += quiet.mean;
    drawIdle += quiet.draw;
    for (int i = 0; i < pickups; ++i) {
      const auto& kind = controller->prefabs[static_cast<std::size_t>(i) % controller->prefabs.size()];
      const float x = -4.5f + 9.0f * static_cast<float>(i) / static_cast<float>(std::max(pickups - 1, 1));
      controller->Spawn(kind, {x, 0, -6}, controller->upPower, controller->sidePower);
    }
    blast->prefab->effectPrefab->Show({0, 0.5f, 0}, &controller->transform());
    const FrameTimes blasting = TimeFrames(app, *canvas, frames);
    withBlast += blasting.mean;
    drawBlast += blasting.draw;
    slowest = std::max(slowest, blasting.slowest);
  }
  const long long cuts = field->CutCount(Grass::GrassCutType::BombBonus);
  const int blades = field->GrassesCount();
  std::filesystem::remove_all(saveDir);
  std::printf("bonus_bench blades=%d pickups=%d frames=%d idle_ms=%.3f blast_ms=%.3f "
              "blast_max_ms=%.3f draw_idle_ms=%.3f draw_blast_ms=%.3f bonus_cuts=%lld\n",
              blades, pickups, frames, idle / rounds, withBlast / rounds, slowest,
              drawIdle / rounds, drawBlast / rounds, cuts);
  return 0;
}

}  // namespace
}  // namespace tuft::bonus_bench

int main(int argc, char** argv) {
  int rounds = 5;
  int pickups = 6;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--rounds" || arg == "--pickups") && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 1 || value > 1000) {
        return tuft::bonus_bench::Usage("expected a whole number from 1 to 1000");
      }
      (arg == "--rounds" ? rounds : pickups) = static_cast<int>(value);
      continue;
    }
    return tuft::bonus_bench::Usage(("unknown argument: " + std::string(arg)).c_str());
  }
  return tuft::bonus_bench::Run(rounds, pickups);
}
