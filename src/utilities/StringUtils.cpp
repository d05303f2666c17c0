/*
 * Inserts the blanks with one regex replacement, where $0 restores the matched letters.
 */
#include "utilities/StringUtils.h"

#include "engine/text/Regex.h"

namespace tuft {

std::string StringUtils::AddSpaces(std::string_view inputString) {
  return Regex::Replace(inputString, R"(((?<=\p{Ll})\p{Lu})|((?!\A)\p{Lu}(?>\p{Ll})))", " $0");
}

}  // namespace tuft
