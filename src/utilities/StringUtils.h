#pragma once
#include <string>
#include <string_view>

namespace tuft {

class StringUtils {
 public:
  // A blank before every capital that starts a new word: "GrassCut" -> "Grass Cut",
  // "UIButton" -> "UI Button"; "ABC" stays. Letter cases are Unicode's ("ÄpfelÜber").
  static std::string AddSpaces(std::string_view inputString);
};

}  // namespace tuft
