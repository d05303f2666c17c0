/*
 * Formats with the culture current at the time of the call, and replaces text in one forward pass
 * over the input.
 */
#include "utilities/StringExtension.h"

namespace tuft {

std::string StringExtension::FormatWith(std::string_view value, std::span<const FormatArg> args) {
  return FormatComposite(value, args, Culture::Current());
}

std::string StringExtension::ReplaceAll(std::string_view text, std::string_view from,
                                        std::string_view to) {
  // An empty pattern matches everywhere without moving `start`, so the loop would never end.
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, start)) {
    result.append(text.substr(start, at - start));
    result.append(to);
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace tuft
