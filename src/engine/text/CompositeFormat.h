#pragma once
// Composite formatting: "{0}", "{1:0.0}", "{0,-8}", "{0,6:N2}" are replaced by the formatted
// arguments; "{{" and "}}" stand for single braces. A double without a format is written in the
// general form with 15 significant digits, a float with 7. Numbers take the standard formats
// G R F N E P D X (NumberFormat.h) or a custom pattern (CustomNumberFormat.h); a date-time takes
// G d T or a date-time pattern; texts and booleans ("True", "False") ignore the format.
// A lone "{" or "}", a placeholder without an index, a missing argument or an unfitting format
// are errors: the text is never half formatted.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

namespace tuft {

// Nothing on error, and *error (when given) says what is wrong and where.
std::optional<std::string> TryFormatComposite(std::string_view format,
                                              std::span<const FormatArg> args,
                                              const Culture& culture, std::string* error = nullptr);

// On error: logs one error line and returns the format text unchanged.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args,
                            const Culture& culture);
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args,
                            const Culture& culture = Culture::Current());

// Whether `format` formats with `argumentCount` numbers: every brace paired, every placeholder's
// index below the count, every number format known. False with `problem` set as
// TryFormatComposite words it otherwise; for checking designer texts at load.
bool CheckCompositeFormat(std::string_view format, int argumentCount, std::string& problem);

// One value as a placeholder with this format would write it.
std::optional<std::string> TryFormatValue(const FormatArg& arg, std::string_view spec,
                                          const Culture& culture, std::string* error = nullptr);

// FormatComposite in the current culture.
template <class... Args,
          class = std::enable_if_t<(std::is_constructible_v<FormatArg, const Args&> && ...)>>
std::string Format(std::string_view format, const Args&... args) {
  // The unused last entry keeps the array from being empty when there are no arguments.
  const FormatArg list[] = {FormatArg(args)..., FormatArg(false)};
  return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)),
                         Culture::Current());
}

}  // namespace tuft
