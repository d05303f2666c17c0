#pragma once
// Doubles kept in the key-value store as text entries: the general form with 15 significant
// digits in the current culture (decimal separator of the culture, 1E+30 from 10^15 on).
#include <string_view>

namespace tuft {

class ValueStoreUtils {
 public:
  // A value that is not finite is not stored: the error names the key and the entry stays.
  static void SetDouble(std::string_view key, double value);
  // `defaultValue` when the key is absent; when its text (empty for an integer entry) does not
  // parse in the current culture as a finite number, logs the parse error naming the key and
  // gives `defaultValue`.
  static double GetDouble(std::string_view key, double defaultValue = 0);
};

}  // namespace tuft
