// The headless game on the shipped default field with every drone flying: the whole app (scene,
// field, drones, particles, sounds to the dummy device, store) run as `tuftmire --headless` runs
// it, 1/60 s a frame, as fast as the machine allows. Prints, last:
//   game_bench drones=<D> blades=<B> simulated_s=<S> wall_s=<W> cuts=<C> speedup=<S/W>
// where wall_s is the run's frame loop (loading and building excluded) and speedup the game
// seconds per wall second. Pin it to one core with taskset to measure one core.
//
//   bench_game_bench [--seconds S] [--drones D] [--bonuses off|on]   (defaults 300, 22, on)
//
// With --bonuses on (the shipped data) every pickup that drops is set off at once, as the
// balancing bot does, so the blasts take part in the run; off runs a copy of the data whose
// bonus file lists no kinds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "boosters/Bonus.h"
#include "boosters/BonusesController.h"
#include "field/GrassField.h"

namespace tuft::game_bench {
namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "%s\nusage: bench_game_bench [--seconds S] [--drones D] [--bonuses off|on]\n",
               why);
  return 2;
}

// A copy of the shipped data whose bonus drops list no kinds.
std::filesystem::path DataWithoutBonuses(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder.parent_path());
  std::filesystem::copy(std::filesystem::path(TUFT_DATA_DIR), folder,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path file = folder / "scenes" / "game.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
  for (nlohmann::json& root : scene["objects"]) {
    if (root["name"] == "Bonuses") root["components"][0]["prefabs"] = nlohmann::json::array();
  }
  std::ofstream(file) << scene.dump(2);
  return folder;
}

// The app with `seconds` of game time; returns the wall seconds of its frame loop (the data
// loading and scene building before it left out) and fills the counts.
double RunGame(double seconds, int drones, const std::filesystem::path& saveDir, bool bonuses,
               long long& cuts, long long& bonusCuts, int& blades) {
  AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.seconds = seconds;
  options.seed = 12345;
  options.drones = drones;
  options.saveDir = saveDir;
  if (!bonuses) options.dataDir = DataWithoutBonuses(saveDir / "data");
  GameApp app(options);
  int code = app.Prepare();
  if (code == kExitOk && bonuses) {
    if (BonusesController* controller = FindObjectOfType<BonusesController>()) {
      controller->BonusSpawned.Add([](Bonus& bonus) { bonus.Activate(); });
    }
  }
  const auto begin = std::chrono::steady_clock::now();
  if (code == kExitOk) code = app.Loop();
  const auto end = std::chrono::steady_clock::now();
  if (code != kExitOk) {
    std::fprintf(stderr, "the game run failed with exit code %d\n", code);
    std::exit(1);
  }
  cuts = 0;
  blades = 0;
  if (app.GameEngine()) {
    if (GrassField* field = FindObjectOfType<GrassField>()) {
      cuts = field->CutCount(Grass::GrassCutType::Saw);
      bonusCuts = field->CutCount(Grass::GrassCutType::BombBonus);
      blades = field->GrassesCount();
    }
  }
  return std::chrono::duration<double>(end - begin).count();
}

int Run(double seconds, int drones, bool bonuses) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::filesystem::path saveDir =
      std::filesystem::temp_directory_path() / ("tuftmire-game-bench-" + std::to_string(::getpid()));
  long long cuts = 0;
  long long bonusCuts = 0;
  int blades = 0;
  const double wall = RunGame(seconds, drones, saveDir, bonuses, cuts, bonusCuts, blades);
  std::filesystem::remove_all(saveDir);
  std::printf("game_bench drones=%d blades=%d bonuses=%s simulated_s=%g wall_s=%.3f cuts=%lld "
              "bonus_cuts=%lld speedup=%.1f\n",
              drones, blades, bonuses ? "on" : "off", seconds, wall, cuts, bonusCuts,
              seconds / wall);
  return 0;
}

}  // namespace
}  // namespace tuft::game_bench

int main(int argc, char** argv) {
  double seconds = 300;
  int drones = 22;
  bool bonuses = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--bonuses" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (value != "on" && value != "off") return tuft::game_bench::Usage("--bonuses takes on or off");
      bonuses = value == "on";
      continue;
    }
    if ((arg == "--seconds" || arg == "--drones") && i + 1 < argc) {
      char* end = nullptr;
      const double value = std::strtod(argv[++i], &end);
      if (!end || *end != '\0' || !(value >= 0)) return tuft::game_bench::Usage("bad number");
      if (arg == "--seconds") {
        seconds = value;
      } else {
        if (value > 22 || value != static_cast<int>(value)) {
          return tuft::game_bench::Usage("--drones takes a whole number from 0 to 22");
        }
        drones = static_cast<int>(value);
      }
      continue;
    }
    return tuft::game_bench::Usage(("unknown argument: " + std::string(arg)).c_str());
  }
  if (!(seconds > 0)) return tuft::game_bench::Usage("--seconds must be more than 0");
  return tuft::game_bench::Run(seconds, drones, bonuses);
}
