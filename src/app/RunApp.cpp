/*
 * Turns the arguments into one command and returns its exit code, parsing first, then setting the
 * console level, then dispatching.
 */
#include "app/RunApp.h"

#include "app/CommandLine.h"
#include "app/DataCommands.h"
#include "app/GameApp.h"
#include "app/PrefsCommand.h"
#include "app/SimulateCommand.h"
#include "engine/core/Log.h"

namespace tuft {

int RunApp(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // The dump's "log" is this run's lines.
  Log::ClearHistory();
  CommandLineResult parsed = ParseCommandLine(args);
  // Usage errors are written straight to `err`, before the console level is chosen.
  if (!parsed.ok) {
    err << parsed.error << "\n";
    return kExitUsage;
  }
  // Refers into `parsed`, which therefore has to outlive the command.
  const AppOptions& options = parsed.options;
  Log::SetConsoleLevel(options.quiet ? LogLevel::Warning : LogLevel::Info);
  switch (options.command) {
    case AppOptions::Command::Help:
      out << CommandLineHelp();
      return kExitOk;
    case AppOptions::Command::PrefsExport:
    case AppOptions::Command::PrefsImport:
      return RunPrefsCommand(options, out);
    case AppOptions::Command::CheckData:
      return RunCheckData(options, out);
    case AppOptions::Command::SceneDump:
      return RunSceneDump(options, out);
    case AppOptions::Command::Simulate:
      return RunSimulateCommand(options, err);
    case AppOptions::Command::Run:
      // Run alone leaves the switch; the other listed commands return above, so no GameApp is
      // constructed for them.
      break;
  }
  GameApp app(options);
  return app.Run();
}

}  // namespace tuft
