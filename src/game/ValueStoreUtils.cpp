#include "game/ValueStoreUtils.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"

namespace tuft {

void ValueStoreUtils::SetDouble(std::string_view key, double value) {
  // "NaN" or "Infinity" in the store would come back as the reader's default, losing what the
  // entry held before: the last finite value is the better one to keep.
  if (!std::isfinite(value)) {
    Log::Error("ValueStoreUtils - SetDouble: Key '" + std::string(key) + "' refuses " +
               Culture::Current().FormatGeneral(value, 15) + "; the stored value stays.");
    return;
  }
  PlayerPrefs::SetString(key, Culture::Current().FormatGeneral(value, 15));
}

double ValueStoreUtils::GetDouble(std::string_view key, double defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  double value = 0;
  // "NaN" and "Infinity" parse, but no stored amount, rate or progress can be either.
  if (Culture::Current().TryParseDouble(PlayerPrefs::GetString(key), value) &&
      std::isfinite(value)) {
    return value;
  }
  Log::Error("ValueStoreUtils - GetDouble: Key '" + std::string(key) + "' try parse error.");
  return defaultValue;
}

}  // namespace tuft
