#pragma once
// Engine-internal: writes an SDL surface as a PNG file, through a temporary file and a rename so
// an earlier file of that name is either kept or replaced whole.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace tuft {

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace tuft
