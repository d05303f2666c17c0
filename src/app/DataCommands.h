#pragma once
// `tuftmire check-data` and `tuftmire scene dump [FILE]`: the designer's tools, without a window.
#include <ostream>

#include "app/AppOptions.h"

namespace tuft {

// Checks every designer data file, the scene and the templates among them; each problem is one
// error line. Exit 0 when all is well, 1 otherwise.
int RunCheckData(const AppOptions& options, std::ostream& out);
// Loads the game headless and writes the loaded scene in the scene file's form.
int RunSceneDump(const AppOptions& options, std::ostream& out);

}  // namespace tuft
