/*
 * Forwards each static call to the installed store, or to a built-in one when none is installed.
 * Control also comes back: the store's Flush and Tick call WriteBatched, whose writers may set
 * keys through this class before the commit collects them.
 */
#include "engine/storage/PlayerPrefs.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace tuft {
namespace {

KeyValueStore* installed = nullptr;

struct BatchedWriter {
  PlayerPrefs::WriterToken token;
  std::function<void()> write;
};
// Created on first use, so a writer can be added even while other globals are being initialised.
std::vector<BatchedWriter>& Writers() {
  static std::vector<BatchedWriter> writers;
  return writers;
}
PlayerPrefs::WriterToken nextWriterToken = 0;

// Values written here before SetStore stay here; they are not carried over to the installed store.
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

// Tokens count up from 1 and are not handed out again after a removal.
PlayerPrefs::WriterToken PlayerPrefs::AddBatchedWriter(std::function<void()> writer) {
  Writers().push_back({++nextWriterToken, std::move(writer)});
  return nextWriterToken;
}

void PlayerPrefs::RemoveBatchedWriter(WriterToken token) {
  auto& writers = Writers();
  std::erase_if(writers, [token](const BatchedWriter& entry) { return entry.token == token; });
}

// Flushing a store that is not in use runs no writers, since their changes would land in another
// one. A writer must not call Save, which would lead back here.
void PlayerPrefs::WriteBatched(const KeyValueStore& store) {
  if (&Store() != &store || Writers().empty()) return;
  // A writer may add or remove writers while it runs.
  const std::vector<BatchedWriter> snapshot = Writers();
  for (const BatchedWriter& writer : snapshot) writer.write();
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
