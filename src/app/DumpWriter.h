#pragma once
// The automation dump: one JSON object with "prefs" (every store entry, key to integer or text,
// pending writes included), "log" (every line so far, {"level": ..., "text": ...}) and every
// section registered with DumpSections (the game adds "game").
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tuft {

class KeyValueStore;

class DumpWriter {
 public:
  static nlohmann::json Build(const KeyValueStore& store);
  // Writes through a temporary file and a rename, so a reader never sees half a dump.
  static bool Write(const KeyValueStore& store, const std::filesystem::path& file,
                    std::string& error);
};

}  // namespace tuft
