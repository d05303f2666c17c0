/*
 * Reads the thresholds and rewards of the global levels from JSON, one table per stage.
 * LoadDirectory walks the stage files, LoadFile fetches the text of one, and Parse checks it,
 * taking both lists through ReadList. Problems are gathered instead of ending the work at the
 * first, and a result is handed out only when there are none.
 */
#include "game/LevelTable.h"

#include "engine/core/JsonData.h"

namespace tuft {

namespace {

namespace R = JsonData;
using json = nlohmann::json;

// The list under `name`, every entry checked; each bad entry is one problem.
std::vector<double> ReadList(const json& root, const char* name, R::NumberRange range,
                             const char* expected, R::Problems& problems) {
  std::vector<double> out;
  const std::string path = std::string("$.") + name;
  const json* list = nullptr;
  // When Array throws, the problem is recorded and `list` stays null, which skips the loop below.
  problems.Try([&] { list = &R::Array(root, "$", name, 0); });
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    const json& entry = (*list)[i];
    // A Try per entry lets the entries after a bad one be checked too. The bad one is not added,
    // so `out` can be shorter than the list in the file.
    problems.Try([&] {
      try {
        out.push_back(R::Number(entry, R::Index(path, i), range));
      } catch (const JsonDataError& error) {
        throw JsonDataError{error.path, std::string("expected ") + expected + ", found " +
                                            R::Describe(entry)};
      }
    });
  }
  return out;
}

}  // namespace

std::optional<LevelTable> LevelTableLoader::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
  R::Problems problems{std::string(source)};
  json root;
  LevelTable table;
  if (problems.Try([&] {
        root = R::Parse(text);
        R::ExpectObject(root, "$", {"cost", "values"});
      })) {
    table.cost = ReadList(root, "cost", R::kPositive, "a threshold above 0", problems);
    table.values = ReadList(root, "values", R::kNonNegative, "a reward of at least 0", problems);
    // The sizes can be judged only when no entry was dropped, hence the Empty test here and below.
    if (problems.Empty() && table.cost.empty()) {
      problems.Add({"$.cost", "expected at least one level, found an empty array"});
    }
    // Skipped when the empty list was just reported. Three thresholds with two rewards give
    // "expected 3 rewards (one per entry of $.cost), found 2".
    if (problems.Empty() && table.values.size() != table.cost.size()) {
      problems.Add({"$.values", "expected " + std::to_string(table.cost.size()) +
                                    " rewards (one per entry of $.cost), found " +
                                    std::to_string(table.values.size())});
    }
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return std::nullopt;
  }
  return table;
}

std::optional<LevelTable> LevelTableLoader::LoadFile(const std::filesystem::path& file,
                                                     std::string& error) {
  std::string text;
  std::string problem;
  if (!R::ReadFile(file, text, problem)) {
    error = R::Message(file, {"", problem});
    return std::nullopt;
  }
  return Parse(text, file.string(), error);
}

std::optional<std::vector<LevelTable>> LevelTableLoader::LoadDirectory(
    const std::filesystem::path& folder, std::size_t stageCount, std::string& error) {
  std::vector<LevelTable> tables;
  std::string all;
  // Every stage needs its own table: a missing one would leave that stage on another's levels.
  for (std::size_t stage = 1; stage <= std::max<std::size_t>(stageCount, 1); ++stage) {
    const auto file = folder / ("stage_" + std::to_string(stage) + ".json");
    std::string problem;
    // With an error code exists does not throw; a path that cannot be examined counts as missing.
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) {
      problem = file.string() + ": is missing: stage " + std::to_string(stage) +
                " needs its table of global levels";
    } else if (auto table = LoadFile(file, problem)) {
      tables.push_back(std::move(*table));
      continue;
    }
    // Only a failed stage gets here, and the loop goes on so that later stages are reported too.
    all += (all.empty() ? "" : "\n") + problem;
  }
  if (!all.empty()) {
    error = all;
    return std::nullopt;
  }
  return tables;
}

}  // namespace tuft
