// The automation script reader on arbitrary text: every line is either a step or one error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tuft::fuzz::QuietLog();
  std::vector<tuft::ScriptStep> steps;
  std::vector<std::string> errors;
  const bool ok = tuft::ParseScript(tuft::fuzz::AsText(data, size), steps, errors);
  // A refused script must say why; an accepted one has nothing to say.
  if (ok != errors.empty()) __builtin_trap();
  return 0;
}
