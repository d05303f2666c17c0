#pragma once
// Runs the whole app in-process, as `tuftmire ARGS...` would, and keeps what it printed and
// logged. Resets the process-wide state a run leaves behind (wall clock offset, culture) after.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tuft::testing {

struct AppRunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<LogLine> log;  // every line written during the run

  bool Logged(LogLevel level, const std::string& fragment) const;
};

AppRunResult RunAppWith(const std::vector<std::string>& args);

}  // namespace tuft::testing
