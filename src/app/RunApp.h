#pragma once
// The whole program behind main(): parses the command line and runs the game or a prefs
// command. Tests call it in-process; it returns the exit code (see AppOptions.h).
#include <ostream>
#include <span>
#include <string>

namespace tuft {

// `args` excludes the program name. Help and command results go to `out`, command line errors
// to `err`; everything else is a log line.
int RunApp(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tuft
