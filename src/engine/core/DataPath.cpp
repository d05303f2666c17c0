/*
 * Turns a path from a data file into a real path below the data folder, or into a problem text.
 * The written path is checked first without touching the disk, then both folder and target are
 * made canonical and compared, which catches links. The result is assigned only when every check
 * has passed.
 */
#include "engine/core/DataPath.h"

#include <algorithm>

namespace tuft::DataPath {
namespace {

constexpr const char* kExample = "; name a file inside the data folder";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Whether `inner` is `outer` or lies below it; both are canonical.
bool IsInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
  auto o = outer.begin();
  auto i = inner.begin();
  // Whole parts are compared, not characters: /data2/a is not inside /data, though the text begins
  // the same.
  for (; o != outer.end(); ++o, ++i) {
    // A trailing separator of the folder leaves an empty last part.
    if (o->empty()) continue;
    if (i == inner.end() || *o != *i) return false;
  }
  return true;
}

}  // namespace

bool Resolve(const std::filesystem::path& dataDir, std::string_view designerPath,
             std::filesystem::path& resolved, std::string& problem) {
  if (designerPath.empty()) {
    problem = "is an empty path" + std::string(kExample);
    return false;
  }
  if (designerPath.find('\0') != std::string_view::npos) {
    problem = "holds a NUL character" + std::string(kExample);
    return false;
  }
  const std::filesystem::path relative(designerPath);
  if (relative.has_root_path()) {
    problem = Quoted(designerPath) + " is an absolute path" + kExample;
    return false;
  }
  int depth = 0;
  // Depth may never drop below zero on the way: "a/../b" counts 1, 0, 1 and passes, while
  // "a/../../b" reaches -1 and is refused.
  for (const auto& part : relative) {
    if (part == "..") {
      if (--depth < 0) {
        problem = Quoted(designerPath) + " climbs out of the data folder with \"..\"" + kExample;
        return false;
      }
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  std::error_code error;
  const std::filesystem::path root =
      std::filesystem::weakly_canonical(dataDir.empty() ? std::filesystem::path(".") : dataDir,
                                        error);
  if (error) {
    problem = "cannot be resolved: the data folder " + dataDir.string() + " cannot be read (" +
              error.message() + ")";
    return false;
  }
  // weakly_canonical accepts a missing tail, so a file that does not exist can still resolve.
  const std::filesystem::path target = std::filesystem::weakly_canonical(root / relative, error);
  if (error) {
    problem = Quoted(designerPath) + " cannot be resolved (" + error.message() + ")";
    return false;
  }
  if (!IsInside(root, target)) {
    problem = Quoted(designerPath) + " leads out of the data folder through a link" + kExample;
    return false;
  }
  resolved = target;
  return true;
}

}  // namespace tuft::DataPath
