// The game in its real window, frames unpaced, timed one by one: the whole app as `tuftmire`
// runs it, with `--drones D` drones flying over a field of the shipped size or of FxF blades
// (a temporary copy of the data folder with that field size). The first --warmup frames are left
// out. Prints, last:
//   window_bench size=WxH renderer=R drones=D field=XxY frames=N
//     frame_ms median=.. p90=..   the frame's wall time (events, update, drawing, present)
//     cpu_ms median=.. p90=..     the process's CPU time in the frame (all its threads)
//     game_ms median=.. p90=..    the frame's wall time less the present: the game's own part
//     present_ms median=.. p90=.. presenting, where the renderer rasterises what was queued
// It needs a display: run it under Xvfb, on one quiet core, e.g.
//   xvfb-run -a -s "-screen 0 2000x2000x24" taskset -c 3 bench_window_bench --size 1080x1920
//     --drones 22 --frames 600
// SDL picks the renderer (OpenGL on Mesa's software rasteriser under Xvfb); --renderer software
// asks for SDL's own software renderer instead. --fixed-step advances the game by 1/60 s a frame
// however long the frame took, for counting instructions under callgrind (whose frames take a
// second or more, and would otherwise each run a third of a second of game):
//   xvfb-run -a valgrind --tool=callgrind --separate-threads=yes bench_window_bench
//     --size 540x960 --fixed-step on --frames 40   (and --frames 10: the difference is 30 frames)
// With --fixed-step on the run repeats frame for frame, so --screenshot FILE (a PNG of the last
// frame as the window showed it) compares two builds' drawing pixel for pixel.
//
//   bench_window_bench [--size WxH] [--drones D] [--field F] [--frames N] [--warmup N]
//                      [--renderer NAME] [--fixed-step on|off] [--screenshot FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "field/GrassField.h"

namespace tuft::window_bench {
namespace {

struct Config {
  WindowSize size{540, 960};
  int drones = 22;
  std::optional<int> field;  // blades a side; the shipped field when unset
  int frames = 600;
  int warmup = 60;
  std::string renderer;
  bool fixedStep = false;
  std::optional<std::filesystem::path> screenshot;
};

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "%s\nusage: bench_window_bench [--size WxH] [--drones D] [--field F] [--frames N] "
               "[--warmup N] [--renderer NAME] [--fixed-step on|off] [--screenshot FILE]\n",
               why.c_str());
  return 2;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The data folder with the field made `side` x `side` blades, the drones' spawn box scaled to
// stay inside the walls.
std::filesystem::path DataWithField(const std::filesystem::path& scratch, int side) {
  const std::filesystem::path data = scratch / "data";
  std::filesystem::copy(TUFT_DATA_DIR, data, std::filesystem::copy_options::recursive);
  const std::filesystem::path fieldFile = data / "field" / "field.json";
  nlohmann::json field;
  std::ifstream(fieldFile) >> field;
  field["size"] = {{"x", side}, {"y", side}};
  const double extent = side * field["offset"]["x"].get<double>();
  std::ofstream(fieldFile) << field.dump(2);
  const std::filesystem::path arenaFile = data / "field" / "arena.json";
  nlohmann::json arena;
  std::ifstream(arenaFile) >> arena;
  arena["spawnBox"]["size"]["x"] = extent * 0.8;
  arena["spawnBox"]["size"]["z"] = extent * 0.8;
  std::ofstream(arenaFile) << arena.dump(2);
  return data;
}

struct Spread {
  double median = 0;
  double p90 = 0;
};

Spread SpreadOf(std::vector<double> seconds) {
  if (seconds.empty()) return {};
  std::sort(seconds.begin(), seconds.end());
  auto at = [&](double q) {
    const auto i = static_cast<std::size_t>(q * static_cast<double>(seconds.size() - 1) + 0.5);
    return seconds[std::min(i, seconds.size() - 1)] * 1000.0;
  };
  return {at(0.5), at(0.9)};
}

int Run(const Config& config) {
  Log::SetConsoleLevel(LogLevel::Warning);
  if (!config.renderer.empty()) ::setenv("SDL_RENDER_DRIVER", config.renderer.c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() /
      ("tuftmire-window-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  AppOptions options;
  options.quiet = true;
  options.unpaced = true;
  options.seed = 12345;
  options.size = config.size;
  options.drones = config.drones;
  options.saveDir = scratch / "save";
  if (config.field) options.dataDir = DataWithField(scratch, *config.field);

  std::vector<double> frame;
  std::vector<double> cpu;
  std::vector<double> game;
  std::vector<double> present;
  std::string rendererName = "?";
  std::string fieldSize = "?";
  int code = kExitOk;
  {
    GameApp app(options);
    code = app.Prepare();
    auto* window = code == kExitOk ? dynamic_cast<WindowBackend*>(app.FrameBackend()) : nullptr;
    if (window) {
      rendererName = window->RendererName();
      if (config.fixedStep) window->SetFixedFrameDelta(1.0f / 60.0f);
      for (int i = 0; i < config.warmup + config.frames; ++i) {
        const double wall0 = WallSeconds();
        const double cpu0 = CpuSeconds();
        if (!app.RunFrames(1)) break;
        const double wall = WallSeconds() - wall0;
        const double used = CpuSeconds() - cpu0;
        if (i < config.warmup) continue;
        const WindowFrameTiming timing = window->LastFrameTiming();
        frame.push_back(wall);
        cpu.push_back(used);
        game.push_back(wall - timing.presentSeconds);
        present.push_back(timing.presentSeconds);
      }
      std::string error;
      if (config.screenshot && !window->SaveScreenshot(*config.screenshot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        code = kExitFailure;
      }
      if (GrassField* field = FindObjectOfType<GrassField>()) {
        fieldSize = std::to_string(field->size.x) + "x" + std::to_string(field->size.y);
      }
    } else if (code == kExitOk) {
      code = kExitFailure;
    }
  }
  std::filesystem::remove_all(scratch);
  if (code != kExitOk || frame.empty()) {
    std::fprintf(stderr, "the game window did not run (exit code %d); is there a display? "
                         "run it under xvfb-run -a\n", code);
    return 1;
  }
  const Spread f = SpreadOf(frame);
  const Spread c = SpreadOf(cpu);
  const Spread g = SpreadOf(game);
  const Spread p = SpreadOf(present);
  std::printf(
      "window_bench size=%dx%d renderer=%s drones=%d field=%s frames=%zu frame_ms median=%.3f "
      "p90=%.3f cpu_ms median=%.3f p90=%.3f game_ms median=%.3f p90=%.3f present_ms median=%.3f "
      "p90=%.3f\n",
      config.size.width, config.size.height, rendererName.c_str(), config.drones,
      fieldSize.c_str(), frame.size(), f.median, f.p90, c.median, c.p90, g.median, g.p90,
      p.median, p.p90);
  return 0;
}

bool ReadInt(std::string_view text, int low, int high, int& value) {
  char* end = nullptr;
  const std::string copy(text);
  const long parsed = std::strtol(copy.c_str(), &end, 10);
  if (copy.empty() || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace
}  // namespace tuft::window_bench

int main(int argc, char** argv) {
  using namespace tuft::window_bench;
  Config config;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + std::string(arg));
    const std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--size") {
      const std::size_t cross = value.find('x');
      ok = cross != std::string_view::npos &&
           ReadInt(value.substr(0, cross), 1, 16384, config.size.width) &&
           ReadInt(value.substr(cross + 1), 1, 16384, config.size.height);
    } else if (arg == "--drones") {
      ok = ReadInt(value, 0, 22, config.drones);
    } else if (arg == "--field") {
      int side = 0;
      ok = ReadInt(value, 1, 400, side);
      config.field = side;
    } else if (arg == "--frames") {
      ok = ReadInt(value, 1, 1000000, config.frames);
    } else if (arg == "--warmup") {
      ok = ReadInt(value, 0, 1000000, config.warmup);
    } else if (arg == "--renderer") {
      config.renderer = std::string(value);
    } else if (arg == "--fixed-step") {
      ok = value == "on" || value == "off";
      config.fixedStep = value == "on";
    } else if (arg == "--screenshot") {
      config.screenshot = std::filesystem::path(value);
    } else {
      return Usage("unknown argument: " + std::string(arg));
    }
    if (!ok) return Usage("bad value for " + std::string(arg) + ": " + std::string(value));
  }
  return Run(config);
}
