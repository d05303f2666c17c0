#include "boosters/RewardCaption.h"

#include "engine/text/CompositeFormat.h"
#include "utilities/StringExtension.h"

namespace tuft {

std::string RewardCaption::ReplaceTerm(std::string_view format, std::string_view word) {
  const std::string lines = StringExtension::ReplaceAll(format, "{nl}", "\n");
  return StringExtension::ReplaceAll(lines, "{term}", word);
}

bool RewardCaption::Check(std::string_view format, int argumentCount, std::string& problem) {
  // Stand-ins of the same length keep the positions in a message those of the designer's text.
  const std::string lines = StringExtension::ReplaceAll(format, "{nl}", "_nl_");
  return CheckCompositeFormat(StringExtension::ReplaceAll(lines, "{term}", "_term_"),
                              argumentCount, problem);
}

}  // namespace tuft
