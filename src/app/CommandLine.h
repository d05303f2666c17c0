#pragma once
// The command line: `tuftmire [options]` runs the game, `tuftmire prefs export|import FILE` moves
// the store to or from a JSON file. Options are a table in CommandLine.cpp, one line each;
// "--name value" and "--name=value" both work.
#include <span>
#include <string>

#include "app/AppOptions.h"

namespace tuft {

struct CommandLineResult {
  AppOptions options;
  bool ok = true;
  std::string error;  // one line when !ok, naming the argument and how to get help
};

// `args` excludes the program name.
CommandLineResult ParseCommandLine(std::span<const std::string> args);
std::string CommandLineHelp();

}  // namespace tuft
