#include "utilities/StringExtension.h"

namespace tuft {

std::string StringExtension::FormatWith(std::string_view value, std::span<const FormatArg> args) {
  return FormatComposite(value, args, Culture::Current());
}

}  // namespace tuft
