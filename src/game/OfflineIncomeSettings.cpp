#include "game/OfflineIncomeSettings.h"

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
            "collectFormat", "simpleButtonFormat", "rewardButtonFormat"},
           problem) &&
       ReadNumber(root, "minTimeForOfflineIncome", 0, minTime, problem) &&
       ReadNumber(root, "maxTimeForOfflineIncome", 0, maxTime, problem) &&
       ReadNumber(root, "rewardedOfflineIncomeMultiplier", 0, multiplier, problem) &&
       ReadText(root, "collectFormat", collect, problem) &&
       ReadText(root, "simpleButtonFormat", simple, problem) &&
       ReadText(root, "rewardButtonFormat", reward, problem);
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

bool OfflineIncomeSettings::ApplyFile(OfflineIncomeController& offline,
                                      const std::filesystem::path& file, std::string& error) {
  std::string text;
  return SettingsFields::ReadFile(file, text, error) && Apply(offline, text, file.string(), error);
}

}  // namespace tuft
