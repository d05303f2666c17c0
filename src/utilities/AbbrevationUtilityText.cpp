/*
 * Cuts number text by position and never rounds, so the digits past the cut are simply dropped.
 */
#include "utilities/AbbrevationUtilityText.h"

#include <algorithm>
#include <cctype>

namespace tuft::detail {

std::string CutQuotient(std::string_view quotientText, std::string_view suffix, bool capital) {
  std::size_t separator = quotientText.find('.');
  if (separator == std::string_view::npos) separator = quotientText.find(',');
  // The separator takes one of the kept places: "1.234" gives "1.23" and "12.345" gives "12.3",
  // but "123.456" has it at index 3 and keeps five, "123.4". A minus sign counts as a character
  // too.
  std::size_t kept = separator != std::string_view::npos && separator >= 3 ? 5 : 4;

  std::string result(quotientText.substr(0, std::min(quotientText.size(), kept)));
  for (char letter : suffix) {
    result.push_back(capital ? letter
                             : static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  }
  std::replace(result.begin(), result.end(), ',', '.');
  return result;
}

std::string CutPlain(std::string_view cultureText, std::string_view invariantText) {
  std::size_t separator = cultureText.find(',');
  if (separator == std::string_view::npos) separator = cultureText.find('.');
  if (separator == std::string_view::npos) return std::string(invariantText);
  // Separator plus one digit: for "999.99" the index is 3, so five characters stay, "999.9".
  return std::string(invariantText.substr(0, std::min(invariantText.size(), separator + 2)));
}

}  // namespace tuft::detail
