#include "game/LevelSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/LevelController.h"
#include "game/SettingsFields.h"

namespace tuft {

namespace {

// The settings read so far; copied into the controller only when the whole file is good.
struct Staged {
  explicit Staged(const LevelController& level)
      : levelLocTerm(level.levelLocTerm),
        labelFormat(level.labelFormat),
        maxLevelLocTerm(level.maxLevelLocTerm),
        maxLevelText(level.maxLevelText),
        rewardedMultiplier(level.rewardedMultiplier),
        collectLocTerm(level.collectLocTerm),
        simpleTextButtonFormat(level.simpleTextButtonFormat),
        rewardetButtonTextFormat(level.rewardetButtonTextFormat),
        showProgressText(level.showProgressText),
        showProgressTextInPercent(level.showProgressTextInPercent),
        useMaskFilled(level.useMaskFilled),
        levelProgresCurve(level.levelProgresCurve) {}

  std::string levelLocTerm, labelFormat, maxLevelLocTerm, maxLevelText;
  float rewardedMultiplier;
  std::string collectLocTerm, simpleTextButtonFormat, rewardetButtonTextFormat;
  bool showProgressText, showProgressTextInPercent, useMaskFilled;
  AnimationCurve levelProgresCurve;
};

}  // namespace

bool LevelSettings::Apply(LevelController& level, std::string_view text, std::string_view source,
                          std::string& error) {
  using namespace SettingsFields;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  std::string problem;
  Staged staged(level);
  bool ok = !root.is_discarded();
  if (!ok) problem = "$ is not valid JSON";
  ok = ok && CheckKnown(root,
                        {"levelLocTerm", "labelFormat", "maxLevelLocTerm", "maxLevelText",
                         "rewardedMultiplier", "collectLocTerm", "simpleTextButtonFormat",
                         "rewardetButtonTextFormat", "showProgressText",
                         "showProgressTextInPercent", "useMaskFilled", "levelProgresCurve"},
                        problem);
  ok = ok && ReadText(root, "levelLocTerm", staged.levelLocTerm, problem) &&
       ReadText(root, "labelFormat", staged.labelFormat, problem) &&
       ReadText(root, "maxLevelLocTerm", staged.maxLevelLocTerm, problem) &&
       ReadText(root, "maxLevelText", staged.maxLevelText, problem) &&
       ReadNumber(root, "rewardedMultiplier", 0, staged.rewardedMultiplier, problem) &&
       ReadText(root, "collectLocTerm", staged.collectLocTerm, problem) &&
       ReadText(root, "simpleTextButtonFormat", staged.simpleTextButtonFormat, problem) &&
       ReadText(root, "rewardetButtonTextFormat", staged.rewardetButtonTextFormat, problem) &&
       ReadFlag(root, "showProgressText", staged.showProgressText, problem) &&
       ReadFlag(root, "showProgressTextInPercent", staged.showProgressTextInPercent, problem) &&
       ReadFlag(root, "useMaskFilled", staged.useMaskFilled, problem);
  // A number JSON holds can still be too large for the float it goes into.
  if (ok && !std::isfinite(staged.rewardedMultiplier)) {
    problem = "$.rewardedMultiplier expected a number of at most 3.4E+38";
    ok = false;
  }
  if (ok && root.contains("levelProgresCurve")) {
    std::string curveError;
    auto curve = AnimationCurve::FromJson(root["levelProgresCurve"], curveError);
    if (!curve) {
      problem = "$.levelProgresCurve" + curveError;
      ok = false;
    } else if (curve->Evaluate(1) != 1.0f) {
      problem = "$.levelProgresCurve must reach exactly 1 at 1, or no level ever completes";
      ok = false;
    } else {
      staged.levelProgresCurve = *curve;
    }
  }
  if (!ok) {
    error = std::string(source) + ": " + problem;
    return false;
  }
  level.levelLocTerm = staged.levelLocTerm;
  level.labelFormat = staged.labelFormat;
  level.maxLevelLocTerm = staged.maxLevelLocTerm;
  level.maxLevelText = staged.maxLevelText;
  level.rewardedMultiplier = staged.rewardedMultiplier;
  level.collectLocTerm = staged.collectLocTerm;
  level.simpleTextButtonFormat = staged.simpleTextButtonFormat;
  level.rewardetButtonTextFormat = staged.rewardetButtonTextFormat;
  level.showProgressText = staged.showProgressText;
  level.showProgressTextInPercent = staged.showProgressTextInPercent;
  level.useMaskFilled = staged.useMaskFilled;
  level.levelProgresCurve = staged.levelProgresCurve;
  return true;
}

bool LevelSettings::ApplyFile(LevelController& level, const std::filesystem::path& file,
                              std::string& error) {
  std::string text;
  return SettingsFields::ReadFile(file, text, error) && Apply(level, text, file.string(), error);
}

}  // namespace tuft
