/*
 * Keeps the entries in a map and tracks what differs from the save file as a set of touched keys
 * plus a flag for a full clear. Setters and deletes change the map at once and mark the key;
 * Commit later turns the marks into one set of writes and deletes for the database and drops them
 * only once that has succeeded. Flush and Tick let the PlayerPrefs writers run before they commit,
 * while the destructor commits alone. Opening checks the folder and the file first, so that common
 * problems get a readable message.
 */
#include "engine/storage/KeyValueStore.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteStoreFile.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChooseOther = "Choose another save folder with --save-dir DIR.";
constexpr const char* kOrChooseOther = "or choose another save folder with --save-dir DIR.";

std::string FolderProblem(const fs::path& folder, const std::string& what) {
  return "Save folder '" + folder.string() + "' " + what + ". " + kChooseOther;
}

// Folder and file problems that SQLite would report only as "unable to open database file" or as
// an I/O error.
bool PrepareFolder(const fs::path& file, std::string& error) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code code;
  const fs::file_status status = fs::status(folder, code);
  if (status.type() == fs::file_type::not_found) {
    // create_directories also returns false, with no error code, when the folder turns out to
    // exist already, so only false together with a code is a failure.
    if (!fs::create_directories(folder, code) && code) {
      error = FolderProblem(folder, "cannot be created (" + code.message() + ")");
      return false;
    }
  } else if (status.type() == fs::file_type::none) {
    // The type is none when the status query itself failed, for instance because a parent folder
    // may not be searched.
    error = FolderProblem(folder, "cannot be read (" + code.message() + ")");
    return false;
  } else if (!fs::is_directory(status)) {
    error = FolderProblem(folder, "is not a folder");
    return false;
  }
  // Write access to the folder matters as well as to the file, since SQLite may put its journal
  // beside the database.
  if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    error =
        FolderProblem(folder, "is not readable and writable (" +
                                  std::error_code(errno, std::generic_category()).message() + ")");
    return false;
  }
  // A save that does not exist yet passes both checks below and is left for SqliteStoreFile::Open.
  const fs::file_status fileStatus = fs::status(file, code);
  const std::string fileProblem = "Save file '" + file.string() + "' ";
  if (fs::is_directory(fileStatus)) {
    error = fileProblem + "is a folder. Move it away, " + kOrChooseOther;
    return false;
  }
  // A save that exists but cannot be written would only fail later, with a vague I/O error.
  if (fs::exists(fileStatus) && ::access(file.c_str(), R_OK | W_OK) != 0) {
    // The reason is taken before the second access call below, which may overwrite errno.
    const std::string reason = std::error_code(errno, std::generic_category()).message();
    error = fileProblem + (::access(file.c_str(), R_OK) != 0 ? "cannot be read" : "is read-only") +
            " (" + reason + "). Make it readable and writable, " + kOrChooseOther;
    return false;
  }
  return true;
}

}  // namespace

StoreOpenResult KeyValueStore::Open(const fs::path& file) {
  StoreOpenResult result;
  if (!PrepareFolder(file, result.error)) return result;
  std::vector<StoreEntry> entries;
  auto database = SqliteStoreFile::Open(file.string(), entries, result.error);
  if (database == nullptr) return result;
  // The constructor is private, so make_unique cannot reach it. The loaded entries go straight
  // into the map without MarkDirty, so a freshly opened store has nothing pending.
  result.store.reset(new KeyValueStore(std::move(database), file));
  for (StoreEntry& entry : entries) {
    result.store->entries_.emplace(std::move(entry.key), std::move(entry.value));
  }
  return result;
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(nullptr, {}));
}

KeyValueStore::KeyValueStore(std::unique_ptr<SqliteStoreFile> database, fs::path file)
    : database_(std::move(database)), file_(std::move(file)) {}

// Commits without running the batched writers, so what they still hold is not saved here. Forget
// comes last and sends PlayerPrefs back to its built-in store if this one was installed.
KeyValueStore::~KeyValueStore() {
  if (HasPendingWrites()) Commit();
  PlayerPrefs::Forget(this);
}

// The map's std::less<> comparison lets a string_view be looked up without building a std::string.
std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* number = std::get_if<std::int32_t>(&it->second);
  return number != nullptr ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  }
  return std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.contains(key); }

// Setting the value a key already holds marks nothing, so a game that writes 5 over 5 every frame
// causes no commits. An entry of the other kind gives a null pointer here and counts as a change.
void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), StoreValue(value));
  } else {
    const auto* number = std::get_if<std::int32_t>(&it->second);
    if (number != nullptr && *number == value) return;
    it->second = value;
  }
  MarkDirty(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), StoreValue(std::string(value)));
  } else {
    const auto* text = std::get_if<std::string>(&it->second);
    if (text != nullptr && *text == value) return;
    it->second = std::string(value);
  }
  MarkDirty(key);
}

void KeyValueStore::MarkDirty(std::string_view key) {
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

// The deletion is remembered as a dirty key that has no entry, which is how Commit recognises it.
void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  MarkDirty(key);
}

// Earlier marks are covered by the full clear and can go; keys set afterwards are marked again and
// written after it.
void KeyValueStore::DeleteAll() {
  entries_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool KeyValueStore::Flush() {
  PlayerPrefs::WriteBatched(*this);
  return Commit();
}

// The timer restarts even when the commit fails, so a failing autosave is tried again after a full
// period and not on every frame. A store without a database just drops its marks.
bool KeyValueStore::Commit() {
  sinceFlush_ = 0.0f;
  if (!HasPendingWrites()) return true;
  if (database_ != nullptr) {
    StoreChanges changes;
    changes.clearAll = clearAll_;
    // A dirty key with an entry is a write, one without is a delete. After DeleteAll and then
    // SetInt("a", 1), clearAll is set, "a" is the single write, and no deletes are listed because
    // the clear covers them.
    for (const std::string& key : dirty_) {
      const auto it = entries_.find(key);
      if (it != entries_.end()) {
        // The change points at the value inside entries_, so the map must stay untouched until the
        // database call returns.
        changes.writes.emplace_back(it->first, &it->second);
      } else if (!clearAll_) {
        changes.deletes.push_back(key);
      }
    }
    std::string detail;
    if (!database_->Commit(changes, detail)) {
      Log::Error("Could not save to '" + database_->Location() + "' (" + detail +
                 "). The changes are kept and saved at the next attempt; check the free disk "
                 "space and the save folder.");
      return false;
    }
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(entries_.size());
  for (const auto& [key, value] : entries_) entries.push_back({key, value});
  return entries;
}

// The new content is built beside the old and reaches the file first; memory is swapped only after
// that. On failure the pending marks therefore still match entries_. An empty list empties the
// save.
bool KeyValueStore::ReplaceAll(const std::vector<StoreEntry>& entries, std::string& error) {
  std::map<std::string, StoreValue, std::less<>> next;
  for (const StoreEntry& entry : entries) next.insert_or_assign(entry.key, entry.value);
  if (database_ != nullptr) {
    StoreChanges changes;
    changes.clearAll = true;
    for (const auto& [key, value] : next) changes.writes.emplace_back(key, &value);
    std::string detail;
    if (!database_->Commit(changes, detail)) {
      error = "Could not save to '" + database_->Location() + "' (" + detail +
              "). Nothing was changed; check the free disk space and the save folder.";
      return false;
    }
  }
  entries_ = std::move(next);
  dirty_.clear();
  clearAll_ = false;
  sinceFlush_ = 0.0f;
  return true;
}

// With a period of 2 and frames of 0.5 seconds, the fourth call is the first to get past the
// check. The timer is not reset while nothing is pending, so after an idle period the writers run
// on every call and the first change is committed in the call that finds it. Negative and NaN
// times add nothing.
void KeyValueStore::Tick(float elapsedSeconds) {
  if (elapsedSeconds > 0.0f) sinceFlush_ += elapsedSeconds;
  if (sinceFlush_ < autosavePeriod_) return;
  PlayerPrefs::WriteBatched(*this);
  if (HasPendingWrites()) Commit();
}

// NaN and infinity are refused because the comparison in Tick would be meaningless with them; 0
// means a commit in every Tick that finds something pending.
void KeyValueStore::SetAutosavePeriod(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Warning("KeyValueStore: the autosave period must be 0 or more seconds, got " +
                 std::to_string(seconds) + "; it stays " + std::to_string(autosavePeriod_) + ".");
    return;
  }
  autosavePeriod_ = seconds;
}

}  // namespace tuft
