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
#include "common/GeneratorCommandLine.h"

int main(int argc, char** argv) {
  using namespace tuft::soundgen;
  const auto commandLine = tuft::tools::ParseGeneratorCommandLine(argc, argv, "soundgen", [] {
    for (const SoundRecipe& recipe : Recipes()) {
      std::printf("%-28s %s\n", std::string(recipe.file).c_str(),
                  std::string(recipe.purpose).c_str());
    }
  });
  if (!commandLine.folder) return commandLine.exitCode;
  const std::filesystem::path& folder = *commandLine.folder;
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
