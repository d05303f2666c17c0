/*
 * Reads the upgrades and the stages from JSON into an EconomyData, gathering problems instead of
 * stopping at the first. ReadUpgrade turns one list entry into an UpgradeData through ReadTable,
 * CheckPositiveValues and ReadVisual, each of which throws on a bad value; the Try around the
 * entry records the error and the loop goes on. One SpriteCache serves a whole upgrade list, so
 * levels naming the same picture share a sprite. Load builds into a local object and moves it to
 * the caller once no problem is left, so a failed load leaves the caller's data as it was.
 */
#include "game/EconomyData.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "engine/core/DataPath.h"
#include "engine/core/JsonData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "model/DrawSettingsData.h"

namespace tuft {
namespace {

namespace R = JsonData;
using JsonData::kPositive;
using JsonData::NumberRange;
using json = nlohmann::json;
using JsonReadError = JsonDataError;

// Reads a list of at least one number, none below 0. An error names the entry by its index, as in
// "values[2]", and ends the reading of the list.
std::vector<double> Numbers(const json& object, const std::string& path, const char* name) {
  const json& list = R::Array(object, path, name, 1);
  std::vector<double> numbers;
  numbers.reserve(list.size());
  const std::string at = R::Join(path, name);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_number()) {
      throw JsonReadError{R::Index(at, i), "expected a number, found " + R::Describe(list[i])};
    }
    numbers.push_back(list[i].get<double>());
    if (numbers.back() < 0) {
      throw JsonReadError{R::Index(at, i), "expected a number of 0 or more, found " +
                                               R::Describe(list[i])};
    }
  }
  return numbers;
}

// `values` and `cost` of one table, of the same length.
void ReadTable(const json& entry, const std::string& path, UpgradeData& data) {
  data.values = Numbers(entry, path, "values");
  data.cost = Numbers(entry, path, "cost");
  // Both lists are indexed by level, so their lengths must agree: three values with two costs
  // would leave the last level without a price.
  if (data.values.size() != data.cost.size()) {
    throw JsonReadError{R::Join(path, "cost"),
                        "has " + std::to_string(data.cost.size()) + " entries but values has " +
                            std::to_string(data.values.size()) + ": one price per level"};
  }
  // The function names are optional; when a key is absent the field keeps the default of
  // UpgradeData.
  if (entry.contains("costFunction")) data.costFunction = R::Text(entry, path, "costFunction");
  if (entry.contains("valueFunction")) data.valueFunction = R::Text(entry, path, "valueFunction");
}

// Values the game divides by or multiplies every income with must not be 0: a price per blade of
// 0 pays nothing, a regrowth time of 0 regrows at once, a drone of speed 0 never moves (level 0 of
// a drone is the drone not yet bought, and may be 0).
void CheckPositiveValues(const UpgradeData& data, const std::string& path) {
  const UpgradeType type = data.upgradeTypedData;
  const bool regrowth = type == UpgradeType::SpeedGrow || type == UpgradeType::SpeedGrow2 ||
                        type == UpgradeType::SpeedGrow3 || type == UpgradeType::SpeedGrow4;
  // The text also serves as the switch: a type that falls through to nullptr has no such rule and
  // may hold zeros.
  const char* meaning = type == UpgradeType::GrassCost ? "a price per blade"
                        : IsDroneUpgrade(type)         ? "a drone's speed"
                        : regrowth                     ? "a regrowth time in seconds"
                                                       : nullptr;
  if (meaning == nullptr) return;
  // A drone's check starts at level 1, so speeds of {0, 5, 6} pass while {0, 0, 6} is refused at
  // "values[1]". The other kinds are checked from level 0.
  for (std::size_t i = IsDroneUpgrade(type) ? 1 : 0; i < data.values.size(); ++i) {
    if (data.values[i] > 0) continue;
    // A stream prints the value as "0", where std::to_string would give "0.000000".
    std::ostringstream found;
    found << data.values[i];
    throw JsonReadError{R::Index(R::Join(path, "values"), i),
                        std::string("is ") + meaning + ", so it must be above 0, found the number " +
                            found.str()};
  }
}

// Loads the upgrades' pictures, each file once however many levels show it.
class SpriteCache {
 public:
  explicit SpriteCache(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  // Decodes every picture the upgrade list names at once, ahead of reading the list. Anything
  // odd in the list is left for the reading to report where it stands.
  void Prefetch(const json& list) {
    // The two lists run in parallel: files[i] is the resolved path of names[i], and the loaded
    // results are matched back to the names by the same index. Both pushes must therefore stay
    // together, after the checks that can skip a picture.
    std::vector<std::string> names;
    std::vector<std::filesystem::path> files;
    ForEachSpriteName(list, [&](const std::string& relative) {
      std::filesystem::path file;
      std::string ignored;
      if (std::find(names.begin(), names.end(), relative) != names.end()) return;
      // A path that does not resolve is skipped without a word here; Take resolves it again and
      // throws with the JSON path of the level that names it.
      if (!DataPath::Resolve(dataDir_, relative, file, ignored)) return;
      names.push_back(relative);
      files.push_back(std::move(file));
    });
    std::vector<Texture2D::Loaded> loaded = Texture2D::LoadAll(files);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Failed loads are stored too, with their error text, so that Get can report them at the
      // place that names the picture.
      prefetched_.emplace(names[i], std::move(loaded[i]));
    }
  }

  // Returns the sprite for a picture, creating it on first use and sharing it afterwards. Only
  // successes are remembered: a second level that names an unreadable picture tries to load it
  // again and fails under its own path.
  std::shared_ptr<Sprite> Get(const std::string& relative, const std::string& path) {
    auto found = sprites_.find(relative);
    if (found != sprites_.end()) return found->second;
    std::string reason;
    std::shared_ptr<Texture2D> texture = Take(relative, path, reason);
    if (!texture) {
      throw JsonReadError{path, "names the picture \"" + relative + "\", which cannot be read: " +
                                    reason};
    }
    auto sprite =
        Sprite::Create(std::move(texture), std::filesystem::path(relative).stem().string());
    if (!sprite) {
      throw JsonReadError{path, "names the picture \"" + relative + "\", which is empty"};
    }
    sprites_.emplace(relative, sprite);
    return sprite;
  }

 private:
  // Walks the same nesting as ReadVisual but passes over anything of the wrong shape instead of
  // throwing. If the layout of the visuals changes, both have to follow, or pictures are no longer
  // loaded ahead. Each key is tested with contains first, since operator[] on a const object must
  // not be given a missing key.
  template <typename Visit>
  static void ForEachSpriteName(const json& list, Visit visit) {
    if (!list.is_array()) return;
    for (const json& entry : list) {
      if (!entry.is_object() || !entry.contains("visual")) continue;
      const json& visual = entry["visual"];
      if (!visual.is_object() || !visual.contains("LevelsSettings")) continue;
      const json& levels = visual["LevelsSettings"];
      if (!levels.is_array()) continue;
      for (const json& level : levels) {
        if (level.is_object() && level.contains("upgradeSprite") &&
            level["upgradeSprite"].is_string()) {
          visit(level["upgradeSprite"].get<std::string>());
        }
      }
    }
  }

  // The prefetched texture (or its failure), else a load now.
  std::shared_ptr<Texture2D> Take(const std::string& relative, const std::string& path,
                                  std::string& reason) {
    // A prefetched result is used once: its error and texture are moved out before the entry is
    // erased, and from then on Get finds the finished sprite. A null texture with its reason is
    // passed back for Get to report.
    auto prefetched = prefetched_.find(relative);
    if (prefetched != prefetched_.end()) {
      reason = std::move(prefetched->second.error);
      std::shared_ptr<Texture2D> texture = std::move(prefetched->second.texture);
      prefetched_.erase(prefetched);
      return texture;
    }
    std::filesystem::path file;
    // Reached for pictures that were not prefetched or whose prefetched entry is used up. A path
    // that cannot be resolved throws here, while a failed load returns null with the reason set.
    if (!DataPath::Resolve(dataDir_, relative, file, reason)) throw JsonReadError{path, reason};
    return Texture2D::Load(file, reason);
  }

  std::filesystem::path dataDir_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::map<std::string, Texture2D::Loaded> prefetched_;
};

std::shared_ptr<UpgradeVisualData> ReadVisual(const json& entry, const std::string& path,
                                              SpriteCache& sprites) {
  const std::string at = R::Join(path, "visual");
  const json& visual = R::Field(entry, path, "visual");
  R::ExpectObject(visual, at, {"LevelsSettings"});
  auto data = std::make_shared<UpgradeVisualData>();
  // The minimum of 0 allows an upgrade whose visual lists no levels.
  const json& levels = R::Array(visual, at, "LevelsSettings", 0);
  const std::string levelsAt = R::Join(at, "LevelsSettings");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string p = R::Index(levelsAt, i);
    const json& item = levels[i];
    // Refuses keys outside this list, so a misspelt optional key is reported instead of quietly
    // leaving its default in place. A new optional field has to be added here as well as read
    // below.
    R::ExpectObject(item, p, {"startUseLevel", "name", "levelFormat", "upgradeSprite",
                              "descriptionFormat", "priceFormat", "interactive",
                              "useAbbreviateNumber"});
    LevelVisualData level;
    level.startUseLevel = R::Integer(item, p, "startUseLevel", 0, std::numeric_limits<int>::max());
    level.name = R::Text(item, p, "name");
    if (item.contains("levelFormat")) level.levelFormat = R::Text(item, p, "levelFormat");
    if (item.contains("upgradeSprite")) {
      level.upgradeSprite =
          sprites.Get(R::Text(item, p, "upgradeSprite"), R::Join(p, "upgradeSprite"));
    }
    if (item.contains("descriptionFormat")) {
      level.descriptionFormat = R::Text(item, p, "descriptionFormat");
    }
    if (item.contains("priceFormat")) level.priceFormat = R::Text(item, p, "priceFormat");
    if (item.contains("interactive")) level.interactive = R::Bool(item, p, "interactive");
    if (item.contains("useAbbreviateNumber")) {
      level.useAbbreviateNumber = R::Bool(item, p, "useAbbreviateNumber");
    }
    data->LevelsSettings.push_back(std::move(level));
  }
  data->SortLevels();
  return data;
}

// Throws at the first problem, so one entry yields at most one error and the fields after it are
// not looked at.
std::shared_ptr<UpgradeData> ReadUpgrade(const json& entry, const std::string& path,
                                         SpriteCache& sprites) {
  R::ExpectObject(entry, path, {"upgradeTypedData", "upgradeObjectTypedData", "values", "cost",
                                "costType", "visual", "costFunction", "valueFunction"});
  auto data = std::make_shared<UpgradeData>();
  const std::string typeName = R::Text(entry, path, "upgradeTypedData");
  const auto type = UpgradeTypeFromName(typeName);
  if (!type) {
    throw JsonReadError{R::Join(path, "upgradeTypedData"),
                        "\"" + typeName + "\" is not an upgrade type"};
  }
  data->upgradeTypedData = *type;
  const std::string objectName = R::Text(entry, path, "upgradeObjectTypedData");
  const auto objectType = UpgradeObjectTypeFromName(objectName);
  if (!objectType) {
    throw JsonReadError{R::Join(path, "upgradeObjectTypedData"),
                        "\"" + objectName + "\" is not Grass, Drone or Shop"};
  }
  // Compares two yes-or-no answers, so it refuses both mismatches: a drone upgrade listed as Shop,
  // and a grass price listed as Drone.
  if ((*objectType == UpgradeObjectType::Drone) != IsDroneUpgrade(*type)) {
    throw JsonReadError{R::Join(path, "upgradeObjectTypedData"),
                        "must be Drone exactly for the drone upgrades, found \"" + objectName +
                            "\" for " + typeName};
  }
  data->upgradeObjectTypedData = *objectType;
  const std::string costName = R::Text(entry, path, "costType");
  const auto costType = UpgradeCostTypeFromName(costName);
  if (!costType) {
    throw JsonReadError{R::Join(path, "costType"),
                        "\"" + costName + "\" is not Money, Level or Other"};
  }
  data->costType = *costType;
  ReadTable(entry, path, *data);
  // Needs the type set above and the values just read by ReadTable, so it cannot move ahead of
  // either.
  CheckPositiveValues(*data, path);
  if (entry.contains("visual")) data->visual = ReadVisual(entry, path, sprites);
  return data;
}

}  // namespace

bool EconomyData::ReadUpgrades(const json& root, std::vector<std::shared_ptr<UpgradeData>>& out,
                               std::string& error, const std::filesystem::path& dataDir) {
  // No file name here: the caller puts it in front of every line.
  JsonData::Problems problems{std::string()};
  SpriteCache sprites(dataDir);
  // Stays null when the root or the array is wrong; the steps below test it and are then skipped,
  // leaving just that one problem.
  const json* list = nullptr;
  problems.Try([&] {
    R::ExpectObject(root, "$", {"upgrades"});
    list = &R::Array(root, "$", "upgrades", 1);
  });
  if (list) sprites.Prefetch(*list);
  std::vector<std::shared_ptr<UpgradeData>> upgrades;
  std::set<UpgradeType> seen;
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    problems.Try([&] {
      const std::string path = R::Index("$.upgrades", i);
      auto data = ReadUpgrade((*list)[i], path, sprites);
      // insert gives false for a type already present. The type is noted only after its entry was
      // read without error, so a broken entry does not make a later good one count as a duplicate.
      if (!seen.insert(data->upgradeTypedData).second) {
        throw JsonReadError{R::Join(path, "upgradeTypedData"),
                            std::string(UpgradeTypeName(data->upgradeTypedData)) +
                                " is listed twice: each upgrade at most once"};
      }
      upgrades.push_back(std::move(data));
    });
  }
  // Asked only when nothing else is wrong: a Restart entry that failed to read is not in seen and
  // would otherwise also be reported as absent.
  if (list && problems.Empty() && !seen.count(UpgradeType::Restart)) {
    problems.Add({"$.upgrades", "has no Restart upgrade: the stages need one"});
  }
  if (!problems.Empty()) {
    error.clear();
    for (const JsonDataError& problem : problems.Errors()) {
      // Lines are separated by a newline with none at the end, which lets Load split the text
      // again without gaining an empty line.
      error += (error.empty() ? "" : "\n") + problem.path + " " + problem.what;
    }
    return false;
  }
  out = std::move(upgrades);
  return true;
}

bool EconomyData::Load(const std::filesystem::path& dataDir, EconomyData& out,
                       std::string& error) {
  const std::filesystem::path folder = dataDir / kFolder;
  EconomyData data;
  std::vector<std::string> lines;
  // Each line of a reader's text, which names no file, gets the file in front.
  auto keep = [&](const char* file, const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      // When no newline is left, find gives npos and min turns it into the text's length. For
      // "ab\nc" the cuts are 0 to 2 and 3 to 4; start then becomes 5 and ends the loop.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines.push_back((folder / file).string() + ": " + text.substr(start, end - start));
      start = end + 1;
    }
  };

  json upgrades;
  std::string problem;
  JsonData::Problems upgradesFile((folder / kUpgradesFile).string());
  // The two failures are worded differently: a parse problem comes from Lines() of an object made
  // with the file name, while the text of ReadUpgrades has no file name and goes through keep.
  if (!upgradesFile.Try([&] { upgrades = R::ParseFile(folder / kUpgradesFile); })) {
    for (std::string& line : upgradesFile.Lines()) lines.push_back(std::move(line));
  } else if (!ReadUpgrades(upgrades, data.upgrades, problem, dataDir)) {
    keep(kUpgradesFile, problem);
  }

  // The stages are read even when the upgrades failed, so one run reports the problems of both
  // files.
  JsonData::Problems stagesFile((folder / kStagesFile).string());
  // Declared outside the lambda because list points into it and is used by the loop below.
  json stages;
  const json* list = nullptr;
  stagesFile.Try([&] {
    stages = R::ParseFile(folder / kStagesFile);
    R::ExpectObject(stages, "$", {"stages"});
    list = &R::Array(stages, "$", "stages", 1);
  });
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    stagesFile.Try([&] {
      const std::string path = R::Index("$.stages", i);
      const json& entry = (*list)[i];
      R::ExpectObject(entry, path, {"drawSettings", "stageMultiplier"});
      StageSettings stage;
      stage.stageMultiplier = R::Float(entry, path, "stageMultiplier", kPositive);
      const std::string name = R::Text(entry, path, "drawSettings");
      std::filesystem::path file;
      std::string drawError;
      // The name is resolved against the data folder itself, not against the folder of the economy
      // files.
      if (!DataPath::Resolve(dataDir, name, file, drawError)) {
        throw JsonReadError{R::Join(path, "drawSettings"), drawError};
      }
      stage.drawSettings = DrawSettingsData::Load(file, dataDir, drawError);
      if (!stage.drawSettings) throw JsonReadError{R::Join(path, "drawSettings"), drawError};
      // Reached only when the whole entry was good, so after a failure data.stages is shorter than
      // the list and its indexes no longer match it.
      data.stages.push_back(std::move(stage));
    });
  }
  // The comparison needs complete lists from both files; with a broken entry left out it would
  // report a shortage that is not there.
  if (list && stagesFile.Empty() && lines.empty()) {
    for (const auto& upgrade : data.upgrades) {
      if (upgrade->upgradeTypedData != UpgradeType::Restart) continue;
      // Compares Restart's top level with the number of stages: a MaxLevel() of 5 with 4 stages is
      // refused as "reaches stage 4", counting stages from 0. Spare stages are allowed.
      if (static_cast<std::size_t>(upgrade->MaxLevel()) > data.stages.size()) {
        stagesFile.Add({"$.stages", "has " + std::to_string(data.stages.size()) +
                                        " stages but Restart reaches stage " +
                                        std::to_string(upgrade->MaxLevel() - 1) +
                                        ": add a stage for every Restart level"});
      }
    }
  }
  // Has to follow the check above, which may still add a problem to stagesFile.
  for (std::string& line : stagesFile.Lines()) lines.push_back(std::move(line));
  if (!lines.empty()) {
    error.clear();
    for (const std::string& line : lines) error += (error.empty() ? "" : "\n") + line;
    return false;
  }
  out = std::move(data);
  return true;
}

}  // namespace tuft
