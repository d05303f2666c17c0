#include "engine/storage/PlayerPrefs.h"

#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace tuft {
namespace {

KeyValueStore* installed = nullptr;

KeyValueStore& BuiltIn() {
  static const std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  return *store;
}

}  // namespace

KeyValueStore& PlayerPrefs::Store() { return installed != nullptr ? *installed : BuiltIn(); }

void PlayerPrefs::SetStore(KeyValueStore* store) { installed = store; }

void PlayerPrefs::Forget(const KeyValueStore* store) {
  if (installed == store) installed = nullptr;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Flush(); }

}  // namespace tuft
