#pragma once
// Regular expressions on UTF-8 text with Unicode properties (\p{Lu}, lookbehind), on PCRE2.
// Patterns are compiled once and kept for the rest of the run. A bad pattern, a bad replacement
// or input that is not UTF-8 logs an error and leaves the input as it was. Main thread only.
#include <string>
#include <string_view>

namespace tuft {

class Regex {
 public:
  // Replaces every match; the replacement may name the match ($0, ${1}, $$ for a dollar).
  static std::string Replace(std::string_view input, std::string_view pattern,
                             std::string_view replacement);
  static bool IsMatch(std::string_view input, std::string_view pattern);
};

}  // namespace tuft
