// The designer data loaders on an arbitrary file: the first byte picks the file (see kFiles), the
// rest replaces it in a copy of the shipped data, and the loader either takes the data or says in
// one line what is wrong.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "app/AppSettings.h"
#include "audio/SoundCatalogue.h"
#include "engine/text/Localization.h"
#include "model/DrawSettingsData.h"
#include "field/data/FieldSceneData.h"
#include "game/EconomyData.h"
#include "game/LevelTable.h"

namespace {

namespace fs = std::filesystem;

// True when the data was taken; `error` is the loader's message otherwise.
using Loader = std::function<bool(const fs::path& dataDir, const fs::path& file, std::string&)>;

struct DataFile {
  const char* path;  // inside the data folder
  Loader load;
};

const DataFile kFiles[] = {
    {"levels/stage_1.json",
     [](const fs::path&, const fs::path& file, std::string& error) {
       return tuft::LevelTableLoader::LoadFile(file, error).has_value();
     }},
    {"economy/upgrades.json",
     [](const fs::path& dataDir, const fs::path&, std::string& error) {
       tuft::EconomyData economy;
       return tuft::EconomyData::Load(dataDir, economy, error);
     }},
    {"economy/stages.json",
     [](const fs::path& dataDir, const fs::path&, std::string& error) {
       tuft::EconomyData economy;
       return tuft::EconomyData::Load(dataDir, economy, error);
     }},
    {"stages/stage_1.json",
     [](const fs::path& dataDir, const fs::path& file, std::string& error) {
       return tuft::DrawSettingsData::Load(file, dataDir, error) != nullptr;
     }},
    {"audio/sounds.json",
     [](const fs::path& dataDir, const fs::path& file, std::string& error) {
       tuft::SoundCatalogue catalogue;
       return tuft::SoundCatalogue::Load(file, dataDir / "sounds", catalogue, error);
     }},
    {"localization/en.json",
     [](const fs::path&, const fs::path& file, std::string& error) {
       tuft::Localization table;
       if (table.LoadFile(file)) return true;
       error = "refused";  // the table logs its own message
       return false;
     }},
    {"app.json",
     [](const fs::path& dataDir, const fs::path&, std::string& error) {
       tuft::AppSettings settings;
       return tuft::AppSettings::Load(dataDir, settings, error);
     }},
    {"field/field.json",
     [](const fs::path& dataDir, const fs::path&, std::string& error) {
       tuft::FieldData::FieldSceneData field;
       return tuft::FieldData::FieldSceneData::Load(dataDir, field, error);
     }},
};
constexpr std::size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

// The shipped data, copied once per process so that each input changes one file of its own.
const fs::path& DataCopy() {
  static tuft::fuzz::ScratchDir scratch;
  static const fs::path copy = [] {
    const fs::path target = scratch.Path() / "data";
    fs::copy(TUFT_DATA_DIR, target, fs::copy_options::recursive);
    return target;
  }();
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tuft::fuzz::QuietLog();
  const fs::path& dataDir = DataCopy();
  const tuft::fuzz::Choice choice = tuft::fuzz::Choose(tuft::fuzz::AsText(data, size), kFileCount);
  const DataFile& entry = kFiles[choice.index];
  const fs::path file = dataDir / entry.path;
  const std::string shipped = tuft::fuzz::ReadFile(file);

  tuft::fuzz::WriteFile(file, choice.rest);
  std::string error;
  const bool taken = entry.load(dataDir, file, error);
  tuft::fuzz::WriteFile(file, shipped);
  if (!taken && error.empty()) __builtin_trap();
  return 0;
}
