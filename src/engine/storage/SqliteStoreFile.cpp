#include "engine/storage/SqliteStoreFile.h"

#include <sqlite3.h>

#include <cassert>
#include <limits>

namespace tuft {
namespace {

// Marks the file as ours (PRAGMA application_id, "TUFT"), so that a database of another program
// that happens to sit under our file name is refused rather than written into.
constexpr int kApplicationId = 0x54554654;
constexpr int kFormatVersion = 1;

// Another game that holds the file keeps it until it quits, so waiting longer gains nothing; the
// short wait only covers a game that is just closing.
constexpr int kBusyTimeoutMs = 250;

std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE prefs ("
         " key TEXT PRIMARY KEY NOT NULL,"
         " kind TEXT NOT NULL CHECK (kind IN ('integer', 'text')),"
         " value NOT NULL CHECK ((kind = 'integer' AND typeof(value) = 'integer'"
         "   AND value BETWEEN -2147483648 AND 2147483647)"
         "   OR (kind = 'text' AND typeof(value) = 'text'))"
         ") WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) +
         ";"
         "PRAGMA user_version = " +
         std::to_string(kFormatVersion) +
         ";"
         "COMMIT;";
}

constexpr const char* kUntouched =
    "It was left untouched: move it out of the save folder to start a new save, or choose another "
    "save folder with --save-dir DIR.";

std::string Problem(const std::string& location, std::string_view what, std::string_view fix) {
  std::string line = "Save file '" + location + "' ";
  line += what;
  line += ". ";
  line += fix;
  return line;
}

// One line for a failed SQLite call at open, by what the player can do about it.
std::string OpenProblem(const std::string& location, int rc, const char* detail) {
  const std::string reason = std::string("(") + detail + ")";
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Problem(location, "is in use by another running Tuftmire " + reason,
                     "Close the other game, or choose another save folder with --save-dir DIR.");
    case SQLITE_NOTADB:
      return Problem(location, "is damaged or is not a Tuftmire save " + reason, kUntouched);
    case SQLITE_CORRUPT:
      return Problem(location, "is damaged " + reason, kUntouched);
    case SQLITE_CANTOPEN:
      return Problem(location, "cannot be opened " + reason,
                     "Check that the save folder is readable and writable, or choose another save "
                     "folder with --save-dir DIR.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return Problem(location, "is read-only " + reason,
                     "Make the file and its folder writable, or choose another save folder with "
                     "--save-dir DIR.");
    default:
      return Problem(location, "cannot be read or written " + reason,
                     "Check the disk and the save folder, or choose another save folder with "
                     "--save-dir DIR.");
  }
}

// Runs one statement and keeps the first column of its first row.
int QueryFirst(sqlite3* db, const char* sql, std::string* first) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (first != nullptr) *first = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "",
                             static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Refuses anything that is not one of our saves before a single byte is written to it.
bool CheckSaveFile(sqlite3* db, const std::string& location, bool& fresh, std::string& error) {
  std::string applicationId, version, objects, check;
  int rc = QueryFirst(db, "PRAGMA application_id", &applicationId);
  if (rc == SQLITE_OK) rc = QueryFirst(db, "PRAGMA user_version", &version);
  if (rc == SQLITE_OK) rc = QueryFirst(db, "SELECT count(*) FROM sqlite_master", &objects);
  if (rc == SQLITE_OK) rc = QueryFirst(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) {
    error = OpenProblem(location, rc, sqlite3_errmsg(db));
    return false;
  }
  if (check != "ok") {
    for (char& c : check) c = c == '\n' ? ' ' : c;
    error = Problem(location, "is damaged (" + check + ")", kUntouched);
    return false;
  }
  fresh = applicationId == "0" && objects == "0";
  if (fresh) return true;
  if (applicationId != std::to_string(kApplicationId)) {
    error = Problem(location,
                    "belongs to another program (it is an SQLite database without the "
                    "Tuftmire mark)",
                    kUntouched);
    return false;
  }
  if (version != std::to_string(kFormatVersion)) {
    error = Problem(location,
                    "has save format " + version + ", this game reads format " +
                        std::to_string(kFormatVersion) + " (written by another version?)",
                    kUntouched);
    return false;
  }
  sqlite3_stmt* columns = nullptr;
  std::vector<std::string> names;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &columns, nullptr) == SQLITE_OK) {
    while (sqlite3_step(columns) == SQLITE_ROW) names.push_back(ColumnText(columns, 1));
  }
  sqlite3_finalize(columns);
  if (names != std::vector<std::string>{"key", "kind", "value"}) {
    error = Problem(location, "is damaged (its table of entries is missing or has other columns)",
                    kUntouched);
    return false;
  }
  return true;
}

}  // namespace

SqliteStoreFile::SqliteStoreFile(sqlite3* db, std::string location)
    : db_(db), location_(std::move(location)) {}

SqliteStoreFile::~SqliteStoreFile() {
  for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, remove_, removeAll_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db_);
}

std::unique_ptr<SqliteStoreFile> SqliteStoreFile::Open(const std::string& location,
                                                       std::vector<StoreEntry>& entries,
                                                       std::string& error) {
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(location.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) {
    error = OpenProblem(location, rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStoreFile> file(new SqliteStoreFile(db, location));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Exclusive locking keeps two running games off the same save: the first read takes the file's
  // lock and the connection never gives it back until it closes, so a second game fails at open
  // with "database is locked" instead of both overwriting each other's progress. In WAL mode it
  // also means no shared-memory index, so the save is one file while the game is closed.
  QueryFirst(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr);
  bool fresh = false;
  if (!CheckSaveFile(db, location, fresh, error)) return nullptr;
  if (!fresh && !file->LoadAll(entries, error)) return nullptr;

  if (sqlite3_db_readonly(db, "main") == 1) {
    error = OpenProblem(location, SQLITE_READONLY, "the file cannot be written");
    return nullptr;
  }
  // WAL with synchronous=FULL: a commit appends to the log and syncs it once, so a kill or a power
  // cut at any moment leaves either the old or the new state, and a commit that returned is on
  // disk. NORMAL would also never corrupt, but could forget the last commits on a power cut; the
  // store commits at most every couple of seconds, so one sync per commit costs nothing. (Only
  // here: this pragma waits for the lock like a read, and the lock is ours by now.)
  QueryFirst(db, "PRAGMA synchronous = FULL", nullptr);
  std::string mode;
  rc = QueryFirst(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) {
    error = OpenProblem(location, rc, sqlite3_errmsg(db));
    return nullptr;
  }
  if (mode != "wal") {
    error = OpenProblem(location, SQLITE_CANTOPEN, "its write-ahead log cannot be created");
    return nullptr;
  }
  if (fresh) {
    rc = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      error = OpenProblem(location, rc, sqlite3_errmsg(db));
      if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return nullptr;
    }
  }
  if (!file->Prepare(error)) return nullptr;
  return file;
}

bool SqliteStoreFile::Prepare(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&remove_, "DELETE FROM prefs WHERE key = ?1"},
      {&removeAll_, "DELETE FROM prefs"},
  };
  for (const auto& [slot, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (rc != SQLITE_OK) {
      error = OpenProblem(location_, rc, sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

bool SqliteStoreFile::LoadAll(std::vector<StoreEntry>& entries, std::string& error) {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &rows,
                              nullptr);
  entries.clear();
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(rows);
    if (rc != SQLITE_ROW) break;
    std::string key = ColumnText(rows, 0);
    const std::string kind = ColumnText(rows, 1);
    const int valueType = sqlite3_column_type(rows, 2);
    const sqlite3_int64 number = sqlite3_column_int64(rows, 2);
    const bool isInteger = kind == "integer" && valueType == SQLITE_INTEGER &&
                           number >= std::numeric_limits<std::int32_t>::min() &&
                           number <= std::numeric_limits<std::int32_t>::max();
    const bool isText = kind == "text" && valueType == SQLITE_TEXT;
    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || (!isInteger && !isText)) {
      sqlite3_finalize(rows);
      error = Problem(location_,
                      "is damaged (entry '" + key + "' is neither a 32-bit integer nor a text)",
                      kUntouched);
      return false;
    }
    if (isInteger) {
      entries.push_back({std::move(key), StoreValue(static_cast<std::int32_t>(number))});
    } else {
      entries.push_back({std::move(key), StoreValue(ColumnText(rows, 2))});
    }
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) {
    error = OpenProblem(location_, rc, sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool SqliteStoreFile::Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteStoreFile::WriteChanges(const StoreChanges& changes, std::string& error) {
  if (changes.clearAll && !Run(removeAll_, error)) return false;
  for (std::string_view key : changes.deletes) {
    BindText(remove_, 1, key);
    if (!Run(remove_, error)) return false;
  }
  for (const auto& [key, value] : changes.writes) {
    assert(value != nullptr);
    BindText(upsert_, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(value)) {
      BindText(upsert_, 2, "integer");
      sqlite3_bind_int(upsert_, 3, *number);
    } else {
      BindText(upsert_, 2, "text");
      BindText(upsert_, 3, std::get<std::string>(*value));
    }
    if (!Run(upsert_, error)) return false;
  }
  return true;
}

bool SqliteStoreFile::Commit(const StoreChanges& changes, std::string& error) {
  if (!Run(begin_, error)) return false;
  if (WriteChanges(changes, error) && Run(commit_, error)) return true;
  // A failed COMMIT may leave the transaction open (busy) or already rolled back (I/O error).
  if (sqlite3_get_autocommit(db_) == 0) {
    std::string ignored;
    Run(rollback_, ignored);
  }
  return false;
}

}  // namespace tuft
