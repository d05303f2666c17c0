#pragma once
// Composite formatting of designer format texts ("+{0:0}", "Level {0}") in the current culture.
// A malformed format or a missing argument logs an error and returns the format text. Also the
// plain text replacement the designer texts' markers ("{nl}", "{term}") need.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/CompositeFormat.h"

namespace tuft {

class StringExtension {
 public:
  template <class... Args,
            class = std::enable_if_t<(std::is_constructible_v<FormatArg, const Args&> && ...)>>
  static std::string FormatWith(std::string_view value, const Args&... args) {
    return Format(value, args...);
  }
  // For arguments gathered at run time.
  static std::string FormatWith(std::string_view value, std::span<const FormatArg> args);
  // Every occurrence of `from` (not empty) replaced by `to`, left to right, without rescanning
  // what was put in.
  static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
};

}  // namespace tuft
