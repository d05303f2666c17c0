#pragma once
// One stage's table of global levels: entry n of `cost` is the progress that completes level n,
// entry n of `values` the money it pays. Shipped as data/levels/stage_<N>.json (N from 1, stage
// N - 1), each an object {"cost": [...], "values": [...]} of equally long lists of numbers, every
// threshold above 0 and every reward at least 0.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuft {

struct LevelTable {
  std::vector<double> cost;
  std::vector<double> values;

  int LevelCount() const { return static_cast<int>(cost.size()); }
};

class LevelTableLoader {
 public:
  // Parses one table; on failure `error` holds "<source>: <JSON path> <problem>".
  static std::optional<LevelTable> Parse(std::string_view json, std::string_view source,
                                         std::string& error);
  static std::optional<LevelTable> LoadFile(const std::filesystem::path& file, std::string& error);
  // stage_1.json to stage_<stageCount>.json (at least stage_1), every one required. Any failure
  // gives nothing and `error` holds every problem of every file, one line each.
  static std::optional<std::vector<LevelTable>> LoadDirectory(const std::filesystem::path& folder,
                                                              std::size_t stageCount,
                                                              std::string& error);
};

}  // namespace tuft
