#pragma once
// The global level's designer settings as data (data/levels/level.json): terms, formats, the
// advertised multiplier, the progress captions and the progress curve. Every field is optional;
// an absent one keeps the controller's default.
#include <filesystem>
#include <string>
#include <string_view>

namespace tuft {

class LevelController;

class LevelSettings {
 public:
  // On failure nothing is applied and `error` holds "<source>: <JSON path> <problem>".
  static bool Apply(LevelController& level, std::string_view json, std::string_view source,
                    std::string& error);
  static bool ApplyFile(LevelController& level, const std::filesystem::path& file,
                        std::string& error);
};

}  // namespace tuft
