// The designers' simulator as `tuftmire simulate` runs it: the headless game with the balancing
// bot, 1/60 s a frame, until the given number of fields are finished. Prints, last:
//   simulate_bench fields=<N> simulated_s=<S> wall_s=<W> speedup=<S/W>
// where wall_s is the whole command (data loading, scene and files included) and speedup the
// game seconds per wall second. `--fields 7` plays every field of the shipped data. Pin it to one
// core with taskset to measure one core.
//
//   bench_simulate_bench [--fields N] [--hours H]     (defaults 3 and 100)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunApp.h"
#include "engine/core/Log.h"
#include "game/tools/SimulationFiles.h"

int main(int argc, char** argv) {
  std::string fields = "3", hours = "100";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--fields") {
      fields = argv[i + 1];
    } else if (name == "--hours") {
      hours = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: bench_simulate_bench [--fields N] [--hours H]\n");
      return 2;
    }
  }
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("tuftmire-simulate-bench-" + std::to_string(::getpid()));
  const std::vector<std::string> args = {"simulate", "--quiet", "--seed", "1",     "--fields",
                                         fields,     "--hours", hours,    "--out", out.string()};
  std::ostringstream ignored;
  const auto begin = std::chrono::steady_clock::now();
  const int code = tuft::RunApp(args, ignored, ignored);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::string error;
  const auto record = tuft::SimulationFiles::Read(out, error);
  std::filesystem::remove_all(out);
  if (code != 0 || !record) {
    std::fprintf(stderr, "the simulation failed (exit %d) %s\n", code, error.c_str());
    return 1;
  }
  std::printf("simulate_bench fields=%s simulated_s=%.0f wall_s=%.3f speedup=%.1f\n",
              fields.c_str(), record->endTime, wall, record->endTime / wall);
  return 0;
}
