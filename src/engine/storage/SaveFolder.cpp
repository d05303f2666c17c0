#include "engine/storage/SaveFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tuft {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const passwd* user = ::getpwuid(::getuid());
  if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  // No home at all (a bare service account): the working folder is the only place left.
  return ".";
}

}  // namespace

std::filesystem::path SaveFolder::Default() {
  // Relative values are invalid by the XDG base directory rules and are ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/')
    return std::filesystem::path(dataHome) / "tuftmire";
  return HomeFolder() / ".local" / "share" / "tuftmire";
}

std::filesystem::path SaveFolder::StoreFile(const std::filesystem::path& folder) {
  return folder / kFileName;
}

}  // namespace tuft
