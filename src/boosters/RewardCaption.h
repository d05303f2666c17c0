#pragma once
// The reward windows' captions as their users build them: a designer format in which "{term}"
// stands for a translated word, "{nl}" for a line break, and the positional placeholders take
// amounts already abbreviated.
#include <string>
#include <string_view>

#include "utilities/StringExtension.h"

namespace tuft {

class RewardCaption {
 public:
  // Every "{nl}" of the format replaced by a line break and every "{term}" by `word`.
  static std::string ReplaceTerm(std::string_view format, std::string_view word);

  // Whether `format` builds with `argumentCount` amounts; `problem` says what is wrong when not.
  static bool Check(std::string_view format, int argumentCount, std::string& problem);

  template <class... Args>
  static std::string Build(std::string_view format, std::string_view word, const Args&... args) {
    return StringExtension::FormatWith(ReplaceTerm(format, word), args...);
  }
};

}  // namespace tuft
