#pragma once
// The persistent key-value store: typed entries (32-bit integers and texts) by key. Every entry is
// held in memory; reads never touch the disk and writes are visible at once. Changes reach the
// save file only on Flush (explicit, on pause and quit, by the autosave in Tick, at destruction),
// each Flush in one atomic commit: a kill at any moment loses at most the writes since the last
// commit and never leaves a half-written save. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/StoreEntry.h"

namespace tuft {

class KeyValueStore;
class SqliteStoreFile;

struct StoreOpenResult {
  std::unique_ptr<KeyValueStore> store;  // null when the save cannot be used
  std::string error;                     // then one line naming the file and the fix

  explicit operator bool() const { return store != nullptr; }
};

class KeyValueStore {
 public:
  static constexpr float kDefaultAutosavePeriod = 2.0f;

  // Opens or creates the save file, creating missing folders. While the store lives it holds the
  // file exclusively, so a second game on the same save fails here. Logs nothing: the caller
  // reports `error` and stops. A file that is not a usable save is never modified.
  static StoreOpenResult Open(const std::filesystem::path& file);
  // A store without a file, for tests and tools; Flush always succeeds.
  static std::unique_ptr<KeyValueStore> InMemory();

  // Flushes pending writes (a failure is logged); the owner should have flushed at quit already.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Reads give the default when the key is absent or holds the other kind of entry.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // A write replaces the entry under the key whatever its kind was.
  void SetInt(std::string_view key, std::int32_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Lets the batched writers of PlayerPrefs put their changes in (when this is the store in use),
  // then commits every pending write in one transaction. On failure nothing of it reaches the
  // file, the writes stay pending for the next Flush, the error is logged and false returned.
  bool Flush();
  bool HasPendingWrites() const { return clearAll_ || !dirty_.empty(); }

  // Every entry ordered by key (byte order), as export and the dump write them.
  std::vector<StoreEntry> Entries() const;
  std::size_t Count() const { return entries_.size(); }
  // Makes `entries` the whole content, committed at once; pending writes are dropped. On failure
  // nothing changes, in memory or on disk, and `error` says why. A repeated key: the last wins.
  bool ReplaceAll(const std::vector<StoreEntry>& entries, std::string& error);

  // Called every frame with the seconds since the last call (the app passes wall-clock time):
  // once the autosave period has passed since the last flush, lets the batched writers put their
  // changes in and flushes when something is pending.
  void Tick(float elapsedSeconds);
  void SetAutosavePeriod(float seconds);
  float AutosavePeriod() const { return autosavePeriod_; }

  // The save file; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  KeyValueStore(std::unique_ptr<SqliteStoreFile> database, std::filesystem::path file);
  // Flush without the batched writers.
  bool Commit();
  void MarkDirty(std::string_view key);

  std::unique_ptr<SqliteStoreFile> database_;
  std::filesystem::path file_;
  std::map<std::string, StoreValue, std::less<>> entries_;
  // Keys written or deleted since the last commit; `clearAll_` means the table is emptied first.
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;
  float autosavePeriod_ = kDefaultAutosavePeriod;
  float sinceFlush_ = 0.0f;
};

}  // namespace tuft
