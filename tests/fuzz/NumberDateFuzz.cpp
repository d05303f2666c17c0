// The culture's number and date-time readers on arbitrary text, in every built-in culture.
// What a reader accepts, the culture writes again in a form the reader takes back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/text/Culture.h"

namespace {

// The order decides which operation an input's first byte reaches, so a new entry changes what
// existing seeds test. Count stays last because its value is the number of operations.
enum class Operation { Double, Integer, DateTime, DatePattern, Count };

void ReadDouble(const tuft::Culture& culture, std::string_view text) {
  double value = 0;
  if (!culture.TryParseDouble(text, value)) return;
  double again = 0;
  if (!culture.TryParseDouble(culture.FormatGeneral(value), again)) __builtin_trap();
  // Only acceptance is checked on the way back, not equality, since two decimals cannot hold the
  // value: 0.126 comes back as 0.13.
  if (std::isfinite(value) && !culture.TryParseDouble(culture.FormatNumber(value, 2), again)) {
    __builtin_trap();
  }
}

void ReadInteger(const tuft::Culture& culture, std::string_view text) {
  int small = 0;
  long long wide = 0;
  const bool smallOk = culture.TryParseInt(text, small);
  const bool wideOk = culture.TryParseInt64(text, wide);
  // Whatever fits in 32 bits reads the same both ways.
  if (smallOk && (!wideOk || wide != small)) __builtin_trap();
}

void ReadDateTime(const tuft::Culture& culture, std::string_view text) {
  tuft::DateTime value;
  if (!culture.TryParseDateTime(text, value)) return;
  tuft::DateTime again;
  // Dates are held to more than numbers: the general form must give back an equal moment, so it
  // may drop nothing the reader can produce.
  if (!culture.TryParseDateTime(culture.FormatGeneral(value), again) || !(again == value)) {
    __builtin_trap();
  }
}

void WritePattern(const tuft::Culture& culture, std::string_view pattern) {
  // Here the text is the pattern and the moments are fixed: both ends of the range, and an
  // afternoon time with one-digit minutes and seconds. The result is dropped; the call only has to
  // return.
  const tuft::DateTime moments[] = {tuft::DateTime::MinValue(), tuft::DateTime::MaxValue(),
                                    tuft::DateTime(2026, 12, 23, 16, 5, 9)};
  for (const tuft::DateTime& moment : moments) (void)culture.FormatDateTime(moment, pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> cultures = tuft::Culture::AvailableNames();
  tuft::fuzz::QuietLog();
  constexpr auto operations = static_cast<std::size_t>(Operation::Count);
  const tuft::fuzz::Choice choice =
      tuft::fuzz::Choose(tuft::fuzz::AsText(data, size), operations * cultures.size());
  // One index carries both choices: divided by 4 it gives the culture, and the remainder gives the
  // operation. With two or more cultures, a seed starting with '5' has index 5, so culture 1 and
  // Integer.
  const tuft::Culture* culture = tuft::Culture::Find(cultures[choice.index / operations]);
  if (!culture) __builtin_trap();
  switch (static_cast<Operation>(choice.index % operations)) {
    case Operation::Double: ReadDouble(*culture, choice.rest); break;
    case Operation::Integer: ReadInteger(*culture, choice.rest); break;
    case Operation::DateTime: ReadDateTime(*culture, choice.rest); break;
    case Operation::DatePattern: WritePattern(*culture, choice.rest); break;
    case Operation::Count: break;
  }
  return 0;
}
