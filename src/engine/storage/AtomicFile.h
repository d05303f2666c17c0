#pragma once
// Output files (the dump, the prefs export, screenshots) are written whole or not at all: the bytes
// go to a new temporary file beside the target, created exclusively and never through a link, then
// the temporary file is renamed over the target. A link planted at the temporary name or at the
// target is therefore never written through; a link at the target is replaced, its file untouched.
#include <filesystem>
#include <string>
#include <string_view>

namespace tuft {

// On failure `why` holds the system's reason ("No such file or directory") and nothing is left
// behind; the target, if it existed, is as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string& why);

}  // namespace tuft
