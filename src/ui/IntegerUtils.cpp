/*
 * Picks an English ordinal ending from the last two digits.
 */
#include "ui/IntegerUtils.h"

#include "utilities/StringExtension.h"

namespace tuft {

std::string IntegerUtils::ToOrdinal(std::int32_t num) {
  const char* suffix = "th";
  // 113 has tens digit 1 and keeps th; 22 has 2, so its last digit gives nd.
  if ((num / 10) % 10 != 1) {
    switch (num % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return StringExtension::FormatWith("{0}{1}", num, suffix);
}

}  // namespace tuft
