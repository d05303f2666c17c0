/*
 * Plays the game headless with the bot, samples it once per second of game time and writes the
 * record out as files, or builds one report from two earlier records. The quick checks of
 * arguments, expectation file and output folder come before the long run. Writing comes next and
 * judging the expectations last, so the files are there even when a bound is broken. RunScope
 * holds the clock and the save folder for the run and has to outlive the app.
 */
#include "app/SimulateCommand.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <system_error>

#include "app/GameApp.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/GameController.h"
#include "game/tools/GameplayBot.h"
#include "game/tools/GameplayBotStatistic.h"
#include "game/tools/PacingExpectations.h"
#include "game/tools/SimulationFiles.h"
#include "game/tools/SimulationRecorder.h"
#include "game/tools/SimulationReport.h"

namespace tuft {
namespace {

constexpr std::uint64_t kDefaultSeed = 1;
constexpr double kDefaultHours = 100;
// The frame limit, the game time, the clock step and the sampling interval are all derived from
// this.
constexpr int kFramesPerSecond = 60;
// Where the simulated wall clock starts: any fixed moment serves, so that runs repeat.
const DateTime kClockStart(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// The clock and the save folder are the process's; both are put back however the run ends.
class RunScope {
 public:
  // The process id keeps simultaneous processes apart and the counter keeps runs within one
  // process apart: the first two runs of process 4242 end in 4242-0 and 4242-1. The folder is only
  // named here, not created.
  RunScope()
      : save_(std::filesystem::temp_directory_path() /
              fmt::format("tuftmire-simulate-{}-{}", ::getpid(), next_++)) {
    Clock::SetFixed(kClockStart);
  }
  ~RunScope() {
    Clock::Reset();
    // The error_code overload reports failure without a filesystem exception, which must not leave
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(save_, ignored);
  }
  const std::filesystem::path& SaveDir() const { return save_; }

 private:
  static inline int next_ = 0;
  std::filesystem::path save_;
};

// Whether files can be made in `folder` (made when missing); the one line of the problem if not.
bool CheckOutput(const std::filesystem::path& folder, std::string& problem) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    problem = "tuftmire simulate: cannot create the output folder " + folder.string() + ": " +
              error.message();
    return false;
  }
  // An existing folder passes the step above even when it is read-only, so a small file is written
  // to find out. Whether its removal works does not affect the answer.
  const std::filesystem::path probe = folder / ".tuftmire-simulate-probe";
  std::string why;
  if (!WriteFileAtomically(probe, "", why)) {
    problem =
        "tuftmire simulate: cannot write into the output folder " + folder.string() + ": " + why;
    return false;
  }
  std::filesystem::remove(probe, error);
  return true;
}

// Stops at the first file that fails; those written before it stay in the folder.
bool WriteAll(const std::filesystem::path& folder,
              const std::vector<std::pair<const char*, std::string>>& files, std::ostream& err) {
  for (const auto& [name, content] : files) {
    std::string why;
    if (!WriteFileAtomically(folder / name, content, why)) {
      err << "tuftmire simulate: cannot write " << (folder / name).string() << ": " << why << "\n";
      return false;
    }
  }
  return true;
}

// Prints at most one line per second of real time. shown_ starts equal to start_, so the first
// regular line comes after a full second.
class Progress {
 public:
  explicit Progress(bool quiet) : quiet_(quiet) {}
  void Show(double gameTime, std::int32_t field, std::ostream& err, bool last = false) {
    if (quiet_) return;
    const auto now = std::chrono::steady_clock::now();
    // `last` overrides the one-second wait so that the final state is shown, but not `quiet`.
    if (!last && now - shown_ < std::chrono::seconds(1)) return;
    shown_ = now;
    const double wall = std::chrono::duration<double>(now - start_).count();
    // Fields are counted from 0 inside and shown from 1. The speed is game time over real time:
    // 7200 s played in 4 s shows 1800x. The test for 0 avoids a division by zero.
    err << fmt::format("simulate: game {} field {} wall {:.1f} s speed {:.0f}x\n",
                       SimulationReport::Clock(gameTime), field + 1, wall,
                       wall > 0 ? gameTime / wall : 0.0);
  }

 private:
  bool quiet_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown_ = start_;
};

// Reads both records before it touches the output folder. The caller has already checked that
// there are exactly two folders and that `out` is set, which the indexing and dereferences below
// rely on.
int Compare(const AppOptions& options, std::ostream& err) {
  std::vector<SimulationRecord> records;
  for (const std::filesystem::path& folder : options.compare) {
    std::string error;
    std::optional<SimulationRecord> record = SimulationFiles::Read(folder, error);
    if (!record) {
      err << "tuftmire simulate: " << error << "\n";
      return kExitFailure;
    }
    records.push_back(std::move(*record));
  }
  std::string problem;
  if (!CheckOutput(*options.out, problem)) {
    err << problem << "\n";
    return kExitFailure;
  }
  // These entries point into `records`, so they may be made only once it has stopped growing:
  // another push_back could move its elements.
  const std::vector<SimulationReport::Run> runs = {
      {"A: " + options.compare[0].string(), &records[0]},
      {"B: " + options.compare[1].string(), &records[1]}};
  const std::string html = SimulationReport::Html("Tuftmire pacing: A against B", runs);
  return WriteAll(*options.out, {{SimulationFiles::kReport, html}}, err) ? kExitOk : kExitFailure;
}

}  // namespace

int RunSimulateCommand(const AppOptions& options, std::ostream& err) {
  if (!options.out) {
    err << "tuftmire: simulate needs --out DIR (tuftmire --help lists what it accepts)\n";
    return kExitUsage;
  }
  // A comparison returns from here, before any expectation file is read.
  if (!options.compare.empty()) {
    if (options.compare.size() != 2) {
      err << "tuftmire: --compare needs two folders A B\n";
      return kExitUsage;
    }
    return Compare(options, err);
  }
  std::optional<PacingExpectations> expectations;
  // Loaded before the run, so that a bad file ends at once with the usage code instead of after
  // the simulation.
  if (options.expect) {
    std::string error;
    expectations = PacingExpectations::LoadFile(*options.expect, error);
    if (!expectations) {
      err << error << "\n";
      return kExitUsage;
    }
  }
  // Before the run: an hour of play must not end in a folder that takes nothing.
  std::string problem;
  if (!CheckOutput(*options.out, problem)) {
    err << problem << "\n";
    return kExitFailure;
  }

  // Declared before the app and so destroyed after it: the app still has its save folder and fixed
  // clock while it shuts down. The early returns below are covered as well.
  RunScope scope;
  // A copy, so the caller's options stay as given. What is set below overrides them, while seed
  // and culture fall back to fixed values only when none was asked for.
  AppOptions game = options;
  game.command = AppOptions::Command::Run;
  game.headless = true;
  game.realtime = false;
  game.bot = true;
  game.seed = options.seed.value_or(kDefaultSeed);
  game.saveDir = scope.SaveDir();
  game.culture = options.culture.value_or("invariant");
  game.seconds = 0;  // the frames are run here; the app's own loop only quits
  game.script.reset();
  game.screenshot.reset();
  // The game's information lines would bury the progress line; warnings and errors still show.
  Log::SetConsoleLevel(LogLevel::Warning);
  GameApp app(game);
  const int prepared = app.Prepare();
  if (prepared != kExitOk) return prepared;
  GameplayBot* bot = app.Bot();
  GameController* controller = FindObjectOfType<GameController>(true);
  if (!bot || !controller) {
    err << "tuftmire simulate: the scene has no game controller for the bot to play\n";
    return kExitFailure;
  }
  SimulationRecorder recorder(*bot, *controller);
  const std::int32_t stages = static_cast<std::int32_t>(controller->stagesSettings.size());
  // With no stages the goal is still 1. A goal of 0 would end the loop before its first frame.
  const std::int32_t fieldGoal = options.fields.value_or(std::max(stages, 1));
  // The default of 100 hours gives 100 * 3600 * 60 = 21,600,000 frames. Rounding turns fractional
  // hours into a whole count: 0.5 gives 108,000.
  const long long frameLimit =
      std::llround(options.hours.value_or(kDefaultHours) * 3600 * kFramesPerSecond);
  Progress progress(options.quiet);
  bool lastFieldDone = false;
  long long frame = 0;
  double gameTime = 0;
  // Ends at the frame limit, at the field goal, when the app stops running frames, or when the
  // last field is done.
  while (frame < frameLimit && recorder.FieldsFinished() < fieldGoal) {
    if (!app.RunFrames(1)) break;
    ++frame;
    // Worked out from the frame count rather than summed, so rounding errors do not pile up: frame
    // 90 is 1.5 s.
    gameTime = static_cast<double>(frame) / kFramesPerSecond;
    Clock::Advance(1.0 / kFramesPerSecond);
    // Only each 60th frame goes on to the sampling below.
    if (frame % kFramesPerSecond != 0) continue;
    recorder.Sample(gameTime);
    progress.Show(gameTime, recorder.CurrentField(), err);
    // Stages count from 0, so with 5 of them the last field is 4.
    if (recorder.CurrentField() == stages - 1 && recorder.LastFieldDone()) {
      lastFieldDone = true;
      break;
    }
  }
  // Closes the record at the exact end, which may lie between samples: a run stopped at frame 150
  // ends at 2.5 s, although its last sample was at 2 s.
  recorder.Finish(gameTime, lastFieldDone);
  progress.Show(gameTime, recorder.CurrentField(), err, true);
  app.Loop();

  const SimulationRecord& record = recorder.Record();
  const std::string statistic =
      bot->statistic ? bot->statistic->ToJson().dump(2) + "\n" : std::string("{\"fields\": []}\n");
  const std::string title = fmt::format("Tuftmire pacing, seed {}", *game.seed);
  const bool written =
      WriteAll(*options.out,
               {{SimulationFiles::kStatistic, statistic},
                {SimulationFiles::kTimeline, SimulationFiles::TimelineCsv(record)},
                {SimulationFiles::kPurchases, SimulationFiles::PurchasesCsv(record)},
                {SimulationFiles::kLevels, SimulationFiles::LevelsCsv(record)},
                {SimulationFiles::kFields, SimulationFiles::FieldsCsv(record)},
                {SimulationFiles::kReport, SimulationReport::Html(title, {{"this run", &record}})}},
               err);
  if (!written) return kExitFailure;
  if (!expectations) return kExitOk;
  const PacingExpectations::Outcome outcome = expectations->Evaluate(record);
  // Broken bounds are printed even with `quiet` and decide the exit code. Undecided ones are only
  // a notice and leave it alone.
  for (const std::string& line : outcome.broken) err << line << "\n";
  if (!options.quiet) {
    for (const std::string& line : outcome.undecided) err << "not decided: " << line << "\n";
  }
  return outcome.broken.empty() ? kExitOk : kExitFailure;
}

}  // namespace tuft
