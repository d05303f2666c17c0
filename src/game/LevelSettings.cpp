/*
 * Reads a level controller's captions, flags, reward multiplier and progress curve from JSON text,
 * all or nothing. Apply reads into a Staged copy, gathers the problems of the separate settings,
 * and writes to the controller only when there are none; ApplyFile puts reading the file in front
 * of that. A new setting needs its place in Staged, in the list of names, among the readers and in
 * the final copy.
 */
#include "game/LevelSettings.h"

#include "boosters/RewardCaption.h"
#include "engine/core/JsonData.h"
#include "game/LevelController.h"

namespace tuft {

namespace {

// The settings read so far; copied into the controller only when the whole file is good.
struct Staged {
  // Starts from the controller's present values, so a key missing from the file keeps what the
  // controller had instead of falling back to a default.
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
  // This and the flags below have no initialisers, so the constructor must set them; otherwise the
  // final copy would write indeterminate values for absent keys.
  float rewardedMultiplier;
  std::string collectLocTerm, simpleTextButtonFormat, rewardetButtonTextFormat;
  bool showProgressText, showProgressTextInPercent, useMaskFilled;
  AnimationCurve levelProgresCurve;
};

}  // namespace

bool LevelSettings::Apply(LevelController& level, std::string_view text, std::string_view source,
                          std::string& error) {
  namespace R = JsonData;
  using R::json;
  JsonData::Problems problems{std::string(source)};
  Staged staged(level);
  json root;
  // The readers run only if the text parses and the root passes its check. Each has its own Try,
  // so one bad setting does not keep the others from being checked and reported in the same pass.
  if (problems.Try([&] {
        root = R::Parse(text);
        R::ExpectObject(root, "$",
                        {"levelLocTerm", "labelFormat", "maxLevelLocTerm", "maxLevelText",
                         "rewardedMultiplier", "collectLocTerm", "simpleTextButtonFormat",
                         "rewardetButtonTextFormat", "showProgressText",
                         "showProgressTextInPercent", "useMaskFilled", "levelProgresCurve"});
      })) {
    // Each caption format gets one amount: the level, or the reward.
    auto format = [&](const char* name, std::string& out) {
      problems.Try([&] {
        R::Optional(root, "$", name, [&](const json& v, const std::string& p) {
          out = R::Text(v, p);
          std::string problem;
          // A rejected format is already in the staged copy by now, which does no harm because the
          // recorded problem stops the final copy.
          if (!RewardCaption::Check(out, 1, problem)) throw JsonDataError{p, problem};
        });
      });
    };
    auto word = [&](const char* name, std::string& out) {
      problems.Try([&] {
        R::Optional(root, "$", name, [&](const json& v, const std::string& p) { out = R::Text(v, p); });
      });
    };
    auto flag = [&](const char* name, bool& out) {
      problems.Try([&] {
        R::Optional(root, "$", name,
                    [&](const json& v, const std::string& p) { out = R::Boolean(v, p); });
      });
    };
    word("levelLocTerm", staged.levelLocTerm);
    format("labelFormat", staged.labelFormat);
    word("maxLevelLocTerm", staged.maxLevelLocTerm);
    word("maxLevelText", staged.maxLevelText);
    problems.Try([&] {
      R::Optional(root, "$", "rewardedMultiplier", [&](const json& v, const std::string& p) {
        staged.rewardedMultiplier = R::Float(v, p, R::kNonNegative);
      });
    });
    word("collectLocTerm", staged.collectLocTerm);
    format("simpleTextButtonFormat", staged.simpleTextButtonFormat);
    format("rewardetButtonTextFormat", staged.rewardetButtonTextFormat);
    flag("showProgressText", staged.showProgressText);
    flag("showProgressTextInPercent", staged.showProgressTextInPercent);
    flag("useMaskFilled", staged.useMaskFilled);
    problems.Try([&] {
      R::Optional(root, "$", "levelProgresCurve", [&](const json& v, const std::string& p) {
        AnimationCurve curve = R::Curve(v, p);
        // LevelController::SetCurrentValue lights the button only when the curve returns exactly
        // 1. A curve ending at 0.99 would leave the button unlit however much is earned.
        if (curve.Evaluate(1) != 1.0f) {
          throw JsonDataError{p, "must reach exactly 1 at 1, or no level ever completes"};
        }
        staged.levelProgresCurve = std::move(curve);
      });
    });
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return false;
  }
  // Plain assignments that redraw nothing: the label and the bar pick the values up at their next
  // refresh. Awake alone hides the progress caption, so showProgressText has to be applied before
  // Awake for that to follow the file.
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
  // If the file cannot be read, Apply is not run and the controller stays as it was. The path is
  // passed on as the source name for the problem report.
  return JsonData::ReadDataFile(file, text, error) && Apply(level, text, file.string(), error);
}

}  // namespace tuft
