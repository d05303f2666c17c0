#pragma once
// Engine-internal: PNG files of SDL surfaces. The PNG is made in memory and written through
// WriteFileAtomically, so an earlier file of that name is either kept or replaced whole and no
// link planted beside it is followed.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace tuft {

// The PNG's bytes in `png`; on failure SDL_image's reason in `why`.
bool EncodeSurfacePng(SDL_Surface* surface, std::string& png, std::string& why);

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace tuft
