/*
 * Gathers the registered sections, the store and the log into one JSON object and writes it as
 * indented text, reporting failure through the return value and an error line.
 */
#include "app/DumpWriter.h"

#include "engine/backend/DumpSections.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsJson.h"

namespace tuft {

// The sections come first, so "prefs" and "log" set afterwards replace any section registered
// under those names.
nlohmann::json DumpWriter::Build(const KeyValueStore& store) {
  nlohmann::json dump = DumpSections::Collect();
  dump["prefs"] = PrefsToJson(store);
  nlohmann::json log = nlohmann::json::array();
  for (const LogLine& line : Log::History()) {
    log.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
  }
  dump["log"] = std::move(log);
  return dump;
}

bool DumpWriter::Write(const KeyValueStore& store, const std::filesystem::path& file,
                       std::string& error) {
  // Texts that are not UTF-8 are written with replacement characters rather than failing.
  const std::string text =
      Build(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string why;
  if (!WriteFileAtomically(file, text, why)) {
    error = "Cannot write the dump \"" + file.string() + "\": " + why + ".";
    return false;
  }
  return true;
}

}  // namespace tuft
