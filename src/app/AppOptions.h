#pragma once
// What the command line asked for. Unset optionals take the defaults documented in CommandLine.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace tuft {

// Process exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // unusable data, store, script, display or output file
inline constexpr int kExitUsage = 2;    // a bad command line

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct AppOptions {
  enum class Command { Run, Help, PrefsExport, PrefsImport, CheckData, SceneDump, Simulate };

  Command command = Command::Run;
  std::filesystem::path prefsFile;  // for PrefsExport and PrefsImport
  std::optional<std::filesystem::path> sceneDumpFile;  // for SceneDump; none: standard output

  bool headless = false;
  bool quiet = false;
  bool realtime = false;  // headless frames follow the wall clock
  bool cheats = false;    // the game controller's cheat buttons
  bool noHost = false;    // run as on a platform without an Android host
  bool offline = false;   // report no network, whatever the interfaces say
  bool debugOverlay = false;  // draw the frame counter over the game
  bool unpaced = false;       // window frames as fast as the machine allows
  std::optional<double> seconds;
  std::optional<std::filesystem::path> screenshot;
  std::optional<WindowSize> size;
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> saveDir;
  std::optional<std::string> culture;
  std::optional<std::filesystem::path> dataDir;
  std::optional<DateTime> startTime;  // the wall clock's local moment at start
  std::optional<int> drones;  // debug: drones made at start, until upgrades buy them

  // The balancing tools.
  bool bot = false;                        // the gameplay bot plays
  std::optional<std::filesystem::path> botFile;  // its settings (default: the data's bot file)
  bool speedStatistics = false;            // the drones' cut-rate sweep runs
  // `simulate`: the run's end and its files.
  std::optional<int> fields;      // finished fields to stop after
  std::optional<double> hours;    // game hours to stop after
  std::optional<std::filesystem::path> expect;  // pacing bounds to check
  std::optional<std::filesystem::path> out;     // folder of the run's files
  std::vector<std::filesystem::path> compare;   // two runs' folders to set side by side
};

}  // namespace tuft
