/*
 * Runs the app once with string streams for its output and a capture for its log, and returns all
 * of it by value.
 */
#include "support/AppRun.h"

#include <sstream>

#include "app/RunApp.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"

namespace tuft::testing {

bool AppRunResult::Logged(LogLevel level, const std::string& fragment) const {
  for (const LogLine& line : log) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

AppRunResult RunAppWith(const std::vector<std::string>& args) {
  AppRunResult result;
  std::ostringstream out;
  std::ostringstream err;
  {
    // Limited to the run itself: the lines are copied out before the capture ends, and the resets
    // below are not recorded.
    LogCapture capture;
    result.exitCode = RunApp(args, out, err);
    result.log = capture.Lines();
  }
  result.out = out.str();
  result.err = err.str();
  Clock::Reset();
  Culture::SetCurrent(Culture::FromEnvironment());
  return result;
}

}  // namespace tuft::testing
