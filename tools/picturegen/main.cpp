// picturegen: writes the game's pictures into a folder (data/textures), the same pixels on every
// run: the field pictures (one pixel per blade, with a _particles twin that colours the cut
// bursts), under upgrades/, the upgrade buttons' icons, and under options/, the buttons of the
// options corner.
//   picturegen OUTPUT_DIR     writes every picture and prints one line per file
//   picturegen --list         names the pictures and what they show
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "OptionIcons.h"
#include "Pictures.h"
#include "UpgradeIcons.h"
#include "common/GeneratorCommandLine.h"
#include "engine/render/Texture2D.h"

namespace {

bool Write(const tuft::picturegen::Picture& picture, const std::filesystem::path& file) {
  auto texture = tuft::Texture2D::Create(picture.Width(), picture.Height());
  if (!texture) return false;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) texture->SetPixel(x, y, picture.At(x, y));
  }
  std::string error;
  if (!texture->SavePng(file, error)) {
    std::fprintf(stderr, "picturegen: %s\n", error.c_str());
    return false;
  }
  std::printf("%-34s %dx%d\n", file.filename().c_str(), picture.Width(), picture.Height());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tuft::picturegen;
  const auto commandLine = tuft::tools::ParseGeneratorCommandLine(argc, argv, "picturegen", [] {
    for (const PictureRecipe& recipe : Recipes()) {
      std::printf("%-22s %s\n", std::string(recipe.name).c_str(),
                  std::string(recipe.purpose).c_str());
    }
    for (const IconRecipe& recipe : IconRecipes()) {
      std::printf("upgrades/%-13s %s\n", recipe.name.c_str(), recipe.purpose.c_str());
    }
    for (const OptionRecipe& recipe : OptionRecipes()) {
      std::printf("options/%-14s %s\n", recipe.name.c_str(), recipe.purpose.c_str());
    }
  });
  if (!commandLine.folder) return commandLine.exitCode;
  const std::filesystem::path& folder = *commandLine.folder;
  for (const PictureRecipe& recipe : Recipes()) {
    Rng rng(recipe.seed);
    const FieldPictures pictures = recipe.make(rng);
    const std::string name(recipe.name);
    if (!Write(pictures.grass, folder / (name + ".png")) ||
        !Write(pictures.particles, folder / (name + "_particles.png"))) {
      return 1;
    }
  }
  const std::filesystem::path icons = folder / "upgrades";
  std::error_code ignored;
  std::filesystem::create_directories(icons, ignored);
  for (const IconRecipe& recipe : IconRecipes()) {
    if (!Write(recipe.make(recipe.variant), icons / (recipe.name + ".png"))) return 1;
  }
  const std::filesystem::path options = folder / "options";
  std::filesystem::create_directories(options, ignored);
  for (const OptionRecipe& recipe : OptionRecipes()) {
    if (!Write(recipe.make(), options / (recipe.name + ".png"))) return 1;
  }
  return 0;
}
