#include "engine/backend/SdlPng.h"

#include <SDL_image.h>
#include <unistd.h>

#include <system_error>

namespace tuft {

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  std::error_code ignored;
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
    error = "Cannot write the screenshot \"" + file.string() + "\": the folder \"" +
            folder.string() + "\" does not exist.";
    return false;
  }
  const std::filesystem::path temporary =
      file.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
    error = "Cannot write the screenshot \"" + file.string() + "\": " + IMG_GetError();
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  if (renamed) {
    error = "Cannot write the screenshot \"" + file.string() + "\": " + renamed.message();
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace tuft
