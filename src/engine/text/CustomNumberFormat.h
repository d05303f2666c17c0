#pragma once
// Custom numeric patterns such as "0", "0.0", "#,##0.00", "+0;-0;zero", "0%": 0 is a digit that
// is always written, # one written only when significant, "." the culture's decimal separator,
// "," between digit places the culture's group separator (before the point or at the end it
// divides by 1000), % and \u2030 scale by 100 and 1000, ';' separates the positive, negative and
// zero sections; quoted text and \-escaped characters are copied. Rounding is half away from zero.
#include <optional>
#include <string>
#include <string_view>

namespace tuft {

class Culture;
class NumberValue;

std::optional<std::string> TryFormatCustomNumber(const NumberValue& value, std::string_view pattern,
                                                 const Culture& culture, std::string* error);

}  // namespace tuft
