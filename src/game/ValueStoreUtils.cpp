#include "game/ValueStoreUtils.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"

namespace tuft {

void ValueStoreUtils::SetDouble(std::string_view key, double value) {
  PlayerPrefs::SetString(key, Culture::Current().FormatGeneral(value, 15));
}

double ValueStoreUtils::GetDouble(std::string_view key, double defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  double value = 0;
  if (Culture::Current().TryParseDouble(PlayerPrefs::GetString(key), value)) return value;
  Log::Error("ValueStoreUtils - GetDouble: Key '" + std::string(key) + "' try parse error.");
  return defaultValue;
}

}  // namespace tuft
