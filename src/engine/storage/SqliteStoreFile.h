#pragma once
// The SQLite database behind a KeyValueStore: one table of typed entries, opened with an exclusive
// lock for as long as the object lives. Internal to engine/storage; nothing else talks to SQLite.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/StoreEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tuft {

// What one commit writes: optionally empty the table first, then store `writes` and remove
// `deletes`. The pointers refer to the caller's data and only need to live for the call.
struct StoreChanges {
  bool clearAll = false;
  std::vector<std::pair<std::string_view, const StoreValue*>> writes;
  std::vector<std::string_view> deletes;
};

class SqliteStoreFile {
 public:
  // `location` is the path of the save file. Reads every entry, ordered by key, into `entries`.
  // On failure returns null and one line in `error` that names the file and suggests the fix.
  // Everything is checked before the first write, so a file that is not a whole, valid save is
  // never changed.
  static std::unique_ptr<SqliteStoreFile> Open(const std::string& location,
                                               std::vector<StoreEntry>& entries,
                                               std::string& error);
  ~SqliteStoreFile();
  SqliteStoreFile(const SqliteStoreFile&) = delete;
  SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

  // One transaction: all of `changes` or, on failure (rolled back), none of them.
  bool Commit(const StoreChanges& changes, std::string& error);

  const std::string& Location() const { return location_; }

 private:
  SqliteStoreFile(sqlite3* db, std::string location);
  // A row that breaks the entry rules fails the whole load.
  bool LoadAll(std::vector<StoreEntry>& entries, std::string& error);
  bool Prepare(std::string& error);
  bool Run(sqlite3_stmt* statement, std::string& error);
  bool WriteChanges(const StoreChanges& changes, std::string& error);

  sqlite3* db_;
  std::string location_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace tuft
