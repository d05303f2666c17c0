#include "boosters/RewardCaption.h"

namespace tuft {

namespace {

std::string ReplaceAll(std::string_view text, std::string_view marker, std::string_view with) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(marker); at != std::string_view::npos;
       at = text.find(marker, start)) {
    result.append(text.substr(start, at - start));
    result.append(with);
    start = at + marker.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

std::string RewardCaption::ReplaceTerm(std::string_view format, std::string_view word) {
  return ReplaceAll(ReplaceAll(format, "{nl}", "\n"), "{term}", word);
}

}  // namespace tuft
