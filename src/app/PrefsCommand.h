#pragma once
// `tuftmire prefs export FILE` and `tuftmire prefs import FILE`: the player's save export and
// import, without a window. An import replaces the whole store in one commit, or changes nothing.
#include <ostream>

#include "app/AppOptions.h"

namespace tuft {

// Reports success on `out` and failures as error lines; returns the exit code.
int RunPrefsCommand(const AppOptions& options, std::ostream& out);

}  // namespace tuft
