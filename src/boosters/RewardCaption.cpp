#include "boosters/RewardCaption.h"

#include "utilities/StringExtension.h"

namespace tuft {

std::string RewardCaption::ReplaceTerm(std::string_view format, std::string_view word) {
  const std::string lines = StringExtension::ReplaceAll(format, "{nl}", "\n");
  return StringExtension::ReplaceAll(lines, "{term}", word);
}

}  // namespace tuft
