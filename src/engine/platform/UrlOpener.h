#pragma once
// Opens a web address in the desktop's browser (or the store app a phone would hand it to).
#include <string>
#include <string_view>

namespace tuft {

class UrlOpener {
 public:
  // Only http and https addresses are handed on, so a link in the data can never start another
  // kind of handler. False with a logged line when the address is refused or nothing opens it.
  static bool Open(const std::string& url);
  // The address's scheme is http or https and nothing follows it that an opener could take for an
  // option or a second argument.
  static bool IsWebAddress(std::string_view url);
};

}  // namespace tuft
