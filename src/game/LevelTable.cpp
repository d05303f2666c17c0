#include "game/LevelTable.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tuft {

namespace {

using json = nlohmann::json;

std::string Describe(const json& value) {
  if (value.is_string()) return "the text " + value.dump();
  if (value.is_boolean()) return "the value " + value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

// Reads the list under `name`; on failure sets `problem` to "<path> <what is wrong>".
bool ReadList(const json& root, const char* name, bool strictlyPositive, std::vector<double>& out,
              std::string& problem) {
  const std::string path = std::string("$.") + name;
  auto found = root.find(name);
  if (found == root.end()) {
    problem = path + " is missing";
    return false;
  }
  if (!found->is_array()) {
    problem = path + " expected an array of numbers, found " + Describe(*found);
    return false;
  }
  for (std::size_t i = 0; i < found->size(); ++i) {
    const json& entry = (*found)[i];
    const std::string at = path + "[" + std::to_string(i) + "]";
    if (!entry.is_number()) {
      problem = at + " expected a number, found " + Describe(entry);
      return false;
    }
    const double value = entry.get<double>();
    if (!std::isfinite(value) || (strictlyPositive ? value <= 0 : value < 0)) {
      problem = at +
                (strictlyPositive ? " expected a threshold above 0, found "
                                  : " expected a reward of at least 0, found ") +
                entry.dump();
      return false;
    }
    out.push_back(value);
  }
  return true;
}

}  // namespace

std::optional<LevelTable> LevelTableLoader::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
  const std::string prefix = std::string(source) + ": ";
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = prefix + "$ is not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = prefix + "$ expected an object, found " + Describe(root);
    return std::nullopt;
  }
  for (const auto& item : root.items()) {
    if (item.key() != "cost" && item.key() != "values") {
      error = prefix + "$." + item.key() + " is not a known field";
      return std::nullopt;
    }
  }
  LevelTable table;
  std::string problem;
  if (!ReadList(root, "cost", true, table.cost, problem) ||
      !ReadList(root, "values", false, table.values, problem)) {
    error = prefix + problem;
    return std::nullopt;
  }
  if (table.cost.empty()) {
    error = prefix + "$.cost expected at least one level, found an empty array";
    return std::nullopt;
  }
  if (table.values.size() != table.cost.size()) {
    error = prefix + "$.values expected " + std::to_string(table.cost.size()) +
            " rewards (one per entry of $.cost), found " + std::to_string(table.values.size());
    return std::nullopt;
  }
  return table;
}

std::optional<LevelTable> LevelTableLoader::LoadFile(const std::filesystem::path& file,
                                                     std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": $ cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), error);
}

std::optional<std::vector<LevelTable>> LevelTableLoader::LoadDirectory(
    const std::filesystem::path& folder, std::string& error) {
  std::vector<LevelTable> tables;
  for (int stage = 1;; ++stage) {
    const auto file = folder / ("stage_" + std::to_string(stage) + ".json");
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) break;
    auto table = LoadFile(file, error);
    if (!table) return std::nullopt;
    tables.push_back(std::move(*table));
  }
  if (tables.empty()) {
    error = (folder / "stage_1.json").string() + ": $ is missing: no level table for stage 1";
    return std::nullopt;
  }
  return tables;
}

}  // namespace tuft
