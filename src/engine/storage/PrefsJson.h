#pragma once
// The store as one JSON object of key to integer or text: the form of a player's save export and
// import, and of the "prefs" in the automation dump.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/StoreEntry.h"

namespace tuft {

class KeyValueStore;

nlohmann::json PrefsToJson(const KeyValueStore& store);

// Checks the whole value before taking anything: it must be an object whose every value is an
// integer within 32 bits or a text. On the first bad value returns false, leaves `entries` as it
// was and says in `error` which key holds what.
bool PrefsFromJson(const nlohmann::json& json, std::vector<StoreEntry>& entries,
                   std::string& error);

// Writes the whole store to `file` through a temporary file and a rename, so an existing export
// is either kept or replaced whole.
bool ExportJson(const KeyValueStore& store, const std::filesystem::path& file, std::string& error);

// Replaces the whole store by the content of `file` in one commit; on any error (unreadable file,
// bad JSON, a bad value, a failed commit) nothing is written and `error` says why.
bool ImportJson(KeyValueStore& store, const std::filesystem::path& file, std::string& error);

}  // namespace tuft
