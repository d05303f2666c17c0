#include "game/OfflineIncomeSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/OfflineIncomeController.h"
#include "game/SettingsFields.h"

namespace tuft {

bool OfflineIncomeSettings::Apply(OfflineIncomeController& offline, std::string_view text,
                                  std::string_view source, std::string& error) {
  using namespace SettingsFields;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  float minTime = offline.minTimeForOfflineIncome;
  float maxTime = offline.maxTimeForOfflineIncome;
  float multiplier = offline.rewardedOfflineIncomeMultiplier;
  std::string collect = offline.collectFormat;
  std::string simple = offline.simpleButtonFormat;
  std::string reward = offline.rewardButtonFormat;
  std::string problem;
  bool ok = !root.is_discarded();
  if (!ok) problem = "$ is not valid JSON";
  ok = ok &&
       CheckKnown(
           root,
           {"minTimeForOfflineIncome", "maxTimeForOfflineIncome", "rewardedOfflineIncomeMultiplier",
            "collectFormat", "simpleButtonFormat", "rewardButtonFormat", "fullOfflineIncome"},
           problem) &&
       ReadNumber(root, "minTimeForOfflineIncome", 0, minTime, problem) &&
       ReadNumber(root, "maxTimeForOfflineIncome", 0, maxTime, problem) &&
       ReadNumber(root, "rewardedOfflineIncomeMultiplier", 0, multiplier, problem) &&
       ReadText(root, "collectFormat", collect, problem) &&
       ReadText(root, "simpleButtonFormat", simple, problem) &&
       ReadText(root, "rewardButtonFormat", reward, problem);
  // A number JSON holds can still be too large for the float it goes into.
  for (const auto& [name, value] : {std::pair{"minTimeForOfflineIncome", minTime},
                                    std::pair{"maxTimeForOfflineIncome", maxTime},
                                    std::pair{"rewardedOfflineIncomeMultiplier", multiplier}}) {
    if (ok && !std::isfinite(value)) {
      problem = std::string("$.") + name + " expected a number of at most 3.4E+38";
      ok = false;
    }
  }
  if (ok && maxTime < minTime) {
    problem = "$.maxTimeForOfflineIncome must not be below $.minTimeForOfflineIncome";
    ok = false;
  }
  if (!ok) {
    error = std::string(source) + ": " + problem;
    return false;
  }
  offline.minTimeForOfflineIncome = minTime;
  offline.maxTimeForOfflineIncome = maxTime;
  offline.rewardedOfflineIncomeMultiplier = multiplier;
  offline.collectFormat = collect;
  offline.simpleButtonFormat = simple;
  offline.rewardButtonFormat = reward;
  return true;
}

bool OfflineIncomeSettings::ReadFullOfflineIncome(std::string_view text, std::string_view source,
                                                  bool& fullOfflineIncome, std::string& error) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  std::string problem = "$ is not valid JSON";
  bool full = fullOfflineIncome;
  if (root.is_object() && SettingsFields::ReadFlag(root, "fullOfflineIncome", full, problem)) {
    fullOfflineIncome = full;
    return true;
  }
  if (!root.is_discarded() && !root.is_object()) problem = "$ expected an object";
  error = std::string(source) + ": " + problem;
  return false;
}

bool OfflineIncomeSettings::ApplyFile(OfflineIncomeController& offline,
                                      const std::filesystem::path& file, std::string& error) {
  std::string text;
  return SettingsFields::ReadFile(file, text, error) && Apply(offline, text, file.string(), error);
}

}  // namespace tuft
