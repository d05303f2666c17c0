// soundgen: writes the game's sounds into a folder (data/sounds), the same bytes on every run.
//   soundgen OUTPUT_DIR     writes every sound and prints one line per file
//   soundgen --list         names the sounds and what they are for
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "Sounds.h"
#include "WavWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: soundgen OUTPUT_DIR | soundgen --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tuft::soundgen;
  if (argc != 2) return Usage();
  const std::string_view argument = argv[1];
  if (argument == "--list") {
    for (const SoundRecipe& recipe : Recipes()) {
      std::printf("%-28s %s\n", std::string(recipe.file).c_str(),
                  std::string(recipe.purpose).c_str());
    }
    return 0;
  }
  if (argument.starts_with("-")) return Usage();

  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  std::size_t totalBytes = 0;
  for (const SoundRecipe& recipe : Recipes()) {
    const Signal signal = Render(recipe);
    std::string failure;
    if (!WriteWav(folder / recipe.file, signal, failure)) {
      std::fprintf(stderr, "soundgen: %s\n", failure.c_str());
      return 1;
    }
    totalBytes += 44 + signal.size() * 2;
    std::printf("%-28s %6.3f s  peak %6.1f dBFS\n", std::string(recipe.file).c_str(),
                static_cast<double>(signal.size()) / kRate, 20.0 * std::log10(Peak(signal)));
  }
  std::printf("%zu files, %zu bytes\n", Recipes().size(), totalBytes);
  return 0;
}
