// `prefs import` on an arbitrary file: it replaces the store or changes nothing, and says why not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tuft::fuzz::ScratchDir scratch;
  static const std::filesystem::path file = scratch.Path() / "import.json";
  tuft::fuzz::QuietLog();
  tuft::fuzz::WriteFile(file, tuft::fuzz::AsText(data, size));

  auto store = tuft::KeyValueStore::InMemory();
  store->SetString("Kept", "before");
  std::string error;
  const bool ok = tuft::ImportJson(*store, file, error);
  if (!ok && (error.empty() || store->GetString("Kept") != "before")) __builtin_trap();
  return 0;
}
