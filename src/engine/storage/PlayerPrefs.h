#pragma once
// The game's view of the key-value store: static calls by key over the store the app installed.
// With none installed, a built-in in-memory store serves, so tests and tools need no files.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tuft {

class KeyValueStore;

class PlayerPrefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits pending writes now; false (and a logged error) when the save file refused them.
  static bool Save();

  // The app owns the store and installs it for the run; nullptr goes back to the built-in store.
  // A store that is destroyed while installed uninstalls itself.
  static void SetStore(KeyValueStore* store);
  static KeyValueStore& Store();

  // A writer that holds a change in memory to spare the store (the money's batched save) puts it
  // in right before the store in use commits, by autosave or explicitly, so that a commit never
  // leaves out what the game already counts. Writers run in the order they were added.
  using WriterToken = std::uint64_t;
  static WriterToken AddBatchedWriter(std::function<void()> writer);
  static void RemoveBatchedWriter(WriterToken token);

 private:
  friend class KeyValueStore;
  static void Forget(const KeyValueStore* store);
  // Runs the batched writers when `store` is the one in use.
  static void WriteBatched(const KeyValueStore& store);
};

}  // namespace tuft
