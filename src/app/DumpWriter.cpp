#include "app/DumpWriter.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/backend/DumpSections.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsJson.h"

namespace tuft {

nlohmann::json DumpWriter::Build(const KeyValueStore& store) {
  nlohmann::json dump = DumpSections::Collect();
  dump["prefs"] = PrefsToJson(store);
  nlohmann::json log = nlohmann::json::array();
  // The counts of repeated lines so far belong in the picture the dump gives.
  Log::FlushRepeats();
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
  const std::filesystem::path temporary =
      file.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  std::error_code ignored;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      error = "Cannot write the dump \"" + file.string() + "\"; does its folder exist?";
      out.close();
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  if (renamed) {
    error = "Cannot write the dump \"" + file.string() + "\": " + renamed.message();
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace tuft
