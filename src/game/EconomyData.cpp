#include "game/EconomyData.h"

#include <limits>
#include <map>
#include <set>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "field/data/JsonReader.h"
#include "model/DrawSettingsData.h"

namespace tuft {
namespace {

using FieldData::JsonReadError;
using FieldData::NumberRange;
using json = nlohmann::json;
using R = FieldData::JsonReader;

// A multiplier goes into a float: beyond its range it would turn every income infinite.
constexpr NumberRange kPositiveFloat{0, std::numeric_limits<float>::max(), true};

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
  if (data.values.size() != data.cost.size()) {
    throw JsonReadError{R::Join(path, "cost"),
                        "has " + std::to_string(data.cost.size()) + " entries but values has " +
                            std::to_string(data.values.size()) + ": one price per level"};
  }
  if (entry.contains("costFunction")) data.costFunction = R::Text(entry, path, "costFunction");
  if (entry.contains("valueFunction")) data.valueFunction = R::Text(entry, path, "valueFunction");
}

// Loads the upgrades' pictures, each file once however many levels show it.
class SpriteCache {
 public:
  explicit SpriteCache(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  std::shared_ptr<Sprite> Get(const std::string& relative, const std::string& path) {
    auto found = sprites_.find(relative);
    if (found != sprites_.end()) return found->second;
    std::string reason;
    auto texture = Texture2D::Load(dataDir_ / relative, reason);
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
  std::filesystem::path dataDir_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

std::shared_ptr<UpgradeVisualData> ReadVisual(const json& entry, const std::string& path,
                                              SpriteCache& sprites) {
  const std::string at = R::Join(path, "visual");
  const json& visual = R::Field(entry, path, "visual");
  R::ExpectObject(visual, at, {"LevelsSettings"});
  auto data = std::make_shared<UpgradeVisualData>();
  const json& levels = R::Array(visual, at, "LevelsSettings", 0);
  const std::string levelsAt = R::Join(at, "LevelsSettings");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string p = R::Index(levelsAt, i);
    const json& item = levels[i];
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
  if (entry.contains("visual")) data->visual = ReadVisual(entry, path, sprites);
  return data;
}

}  // namespace

bool EconomyData::ReadUpgrades(const json& root, std::vector<std::shared_ptr<UpgradeData>>& out,
                               std::string& error, const std::filesystem::path& dataDir) {
  try {
    SpriteCache sprites(dataDir);
    R::ExpectObject(root, "$", {"upgrades"});
    const json& list = R::Array(root, "$", "upgrades", 1);
    std::vector<std::shared_ptr<UpgradeData>> upgrades;
    std::set<UpgradeType> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string path = R::Index("$.upgrades", i);
      auto data = ReadUpgrade(list[i], path, sprites);
      if (!seen.insert(data->upgradeTypedData).second) {
        throw JsonReadError{R::Join(path, "upgradeTypedData"),
                            std::string(UpgradeTypeName(data->upgradeTypedData)) +
                                " is listed twice: each upgrade at most once"};
      }
      upgrades.push_back(std::move(data));
    }
    if (!seen.count(UpgradeType::Restart)) {
      throw JsonReadError{"$.upgrades", "has no Restart upgrade: the stages need one"};
    }
    out = std::move(upgrades);
    return true;
  } catch (const JsonReadError& problem) {
    error = problem.path + " " + problem.what;
    return false;
  }
}

bool EconomyData::Load(const std::filesystem::path& dataDir, EconomyData& out,
                       std::string& error) {
  const std::filesystem::path folder = dataDir / kFolder;
  EconomyData data;
  std::string problem;
  auto fail = [&](const char* file, const std::string& what) {
    error = (folder / file).string() + ": " + what;
    return false;
  };
  auto parse = [&](const char* file, json& root) {
    try {
      root = R::ParseFile(folder / file);
      return true;
    } catch (const JsonReadError& failure) {
      problem = failure.what;
      return false;
    }
  };

  json upgrades;
  if (!parse(kUpgradesFile, upgrades)) return fail(kUpgradesFile, problem);
  if (!ReadUpgrades(upgrades, data.upgrades, problem, dataDir)) {
    return fail(kUpgradesFile, problem);
  }

  json stages;
  if (!parse(kStagesFile, stages)) return fail(kStagesFile, problem);
  try {
    R::ExpectObject(stages, "$", {"stages"});
    const json& list = R::Array(stages, "$", "stages", 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string path = R::Index("$.stages", i);
      R::ExpectObject(list[i], path, {"drawSettings", "stageMultiplier"});
      StageSettings stage;
      stage.stageMultiplier = R::Float(list[i], path, "stageMultiplier", kPositiveFloat);
      const std::string file = R::Text(list[i], path, "drawSettings");
      std::string drawError;
      stage.drawSettings = DrawSettingsData::Load(dataDir / file, dataDir, drawError);
      if (!stage.drawSettings) throw JsonReadError{R::Join(path, "drawSettings"), drawError};
      data.stages.push_back(std::move(stage));
    }
  } catch (const JsonReadError& failure) {
    return fail(kStagesFile, failure.path + " " + failure.what);
  }
  for (const auto& upgrade : data.upgrades) {
    if (upgrade->upgradeTypedData != UpgradeType::Restart) continue;
    if (static_cast<std::size_t>(upgrade->MaxLevel()) > data.stages.size()) {
      return fail(kStagesFile, "$.stages has " + std::to_string(data.stages.size()) +
                                   " stages but Restart reaches stage " +
                                   std::to_string(upgrade->MaxLevel() - 1) +
                                   ": add a stage for every Restart level");
    }
  }
  out = std::move(data);
  return true;
}

}  // namespace tuft
