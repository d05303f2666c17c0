/*
 * Checks an address's scheme and characters, then passes it to SDL to open.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace tuft {

bool UrlOpener::IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char wanted, char given) {
      // The address alone is lowered, so the prefixes must be written in lower case.
      return std::tolower(static_cast<unsigned char>(given)) == wanted;
    });
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("[UrlOpener] Refused to open \"" + url + "\": only http and https addresses open.");
    return false;
  }
  // SDL starts the desktop's opener with the address as its one argument, without a shell.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("[UrlOpener] Cannot open \"" + url + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace tuft
