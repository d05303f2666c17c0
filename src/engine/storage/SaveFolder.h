#pragma once
// Where the save lives: one file, named kFileName, in the save folder.
#include <filesystem>
#include <string_view>

namespace tuft {

class SaveFolder {
 public:
  static constexpr std::string_view kFileName = "tuftmire.db";

  // $XDG_DATA_HOME/tuftmire when that is an absolute path, else $HOME/.local/share/tuftmire (the
  // home folder from the password database when HOME is unset).
  static std::filesystem::path Default();
  static std::filesystem::path StoreFile(const std::filesystem::path& folder);
};

}  // namespace tuft
