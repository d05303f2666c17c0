/*
 * Opens the save store, from the given folder or else the default one, and runs one export or
 * import on it, turning each failure into a logged error and a failure code.
 */
#include "app/PrefsCommand.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsJson.h"
#include "engine/storage/SaveFolder.h"

namespace tuft {

int RunPrefsCommand(const AppOptions& options, std::ostream& out) {
  const std::filesystem::path folder = options.saveDir.value_or(SaveFolder::Default());
  StoreOpenResult opened = KeyValueStore::Open(SaveFolder::StoreFile(folder));
  if (!opened) {
    Log::Error(opened.error);
    return kExitFailure;
  }
  // Refers into `opened`, which has to stay alive until the function returns.
  KeyValueStore& store = *opened.store;
  std::string error;
  if (options.command == AppOptions::Command::PrefsExport) {
    if (!ExportJson(store, options.prefsFile, error)) {
      Log::Error(error);
      return kExitFailure;
    }
    out << "Exported " << store.Count() << " entries to " << options.prefsFile.string() << ".\n";
    return kExitOk;
  }
  // Every command other than PrefsExport ends up here, so callers must pass only the two prefs
  // commands.
  if (!ImportJson(store, options.prefsFile, error)) {
    Log::Error(error);
    return kExitFailure;
  }
  out << "Imported " << store.Count() << " entries from " << options.prefsFile.string()
      << " into " << store.File().string() << ".\n";
  return kExitOk;
}

}  // namespace tuft
