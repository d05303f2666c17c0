// Composite formatting with an arbitrary format text over one argument of every kind: a result
// or an error that says why, never a half-formatted text.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/text/CompositeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> cultures = tuft::Culture::AvailableNames();
  static const std::vector<tuft::FormatArg> args = {
      tuft::FormatArg(42),
      tuft::FormatArg(-1234.5678),
      tuft::FormatArg(1.5e300),
      tuft::FormatArg(std::numeric_limits<double>::quiet_NaN()),
      tuft::FormatArg(3.25f),
      tuft::FormatArg(std::numeric_limits<long long>::min()),
      tuft::FormatArg(std::numeric_limits<unsigned long long>::max()),
      tuft::FormatArg("text"),
      tuft::FormatArg(true),
      tuft::FormatArg(tuft::DateTime(2026, 12, 23, 16, 5, 9)),
  };
  tuft::fuzz::QuietLog();
  const tuft::fuzz::Choice choice =
      tuft::fuzz::Choose(tuft::fuzz::AsText(data, size), cultures.size());
  const tuft::Culture* culture = tuft::Culture::Find(cultures[choice.index]);
  if (!culture) __builtin_trap();

  std::string error;
  if (!tuft::TryFormatComposite(choice.rest, args, *culture, &error) && error.empty()) {
    __builtin_trap();
  }
  // The same text as one placeholder's format.
  for (const tuft::FormatArg& arg : args) {
    error.clear();
    if (!tuft::TryFormatValue(arg, choice.rest, *culture, &error) && error.empty()) {
      __builtin_trap();
    }
  }
  return 0;
}
