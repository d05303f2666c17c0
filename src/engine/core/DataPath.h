#pragma once
// Paths that designers write into data files ("textures/grass.png", "stages/stage_1.json") name
// files inside the data folder, and nothing else: an absolute path, a ".." that climbs out of the
// folder, or a link that leads out of it is refused, so a data file can never make the game open
// /etc/passwd or a file of the player's.
#include <filesystem>
#include <string>
#include <string_view>

namespace tuft::DataPath {

// The file that `designerPath` names inside `dataDir` (the working folder when empty), links
// resolved. False with `problem` set to a sentence that quotes the path and suggests the fix
// ("\"/etc/passwd\" is an absolute path; name a file inside the data folder") otherwise.
bool Resolve(const std::filesystem::path& dataDir, std::string_view designerPath,
             std::filesystem::path& resolved, std::string& problem);

}  // namespace tuft::DataPath
