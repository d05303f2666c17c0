/*
 * Reads the grow booster's tuning values from a JSON file, checks them, and copies them into a
 * booster. Load works on a private copy and collects its problems, so the caller gets either a
 * complete valid set or an error text. ApplyTo has to run before the booster's Start, which
 * already uses the default multiplier, the delays and the hidden position.
 */
#include "boosters/GrowBusterSettings.h"

#include "boosters/GrowBuster.h"
#include "engine/core/JsonData.h"

namespace tuft {

bool GrowBusterSettings::Load(const std::filesystem::path& dataDir, GrowBusterSettings& out,
                              std::string& error) {
  namespace R = JsonData;
  using R::json;
  const std::filesystem::path file = dataDir / kFile;
  R::Problems problems(file.string());
  // Starts from the caller's values, so a key absent from the file keeps what out held.
  GrowBusterSettings s = out;
  json root;
  if (problems.Try([&] {
        root = R::ParseFile(file);
        // These names match the reads below one for one, so a new setting belongs in both places.
        R::ExpectObject(root, "$",
                        {"minDelay", "maxDelay", "showTime", "useMultiplier", "defaultMultiplier",
                         "normalMultiplier", "rewardMultiplier", "normalTimeAction",
                         "rewardTimeAction", "xHide", "xShow"});
      })) {
    // Each value is read in its own Try, so one bad entry does not keep the others from being
    // checked.
    auto number = [&](const char* name, float& to, R::NumberRange range) {
      problems.Try([&] {
        R::Optional(root, "$", name,
                    [&](const json& v, const std::string& p) { to = R::Float(v, p, range); });
      });
    };
    number("minDelay", s.minDelay, R::kPositive);
    number("maxDelay", s.maxDelay, R::kPositive);
    number("showTime", s.showTime, R::kPositive);
    number("defaultMultiplier", s.defaultMultiplier, R::kPositive);
    number("normalMultiplier", s.normalMultiplier, R::kPositive);
    number("rewardMultiplier", s.rewardMultiplier, R::kPositive);
    number("normalTimeAction", s.normalTimeAction, R::kPositive);
    number("rewardTimeAction", s.rewardTimeAction, R::kPositive);
    // Positions may be negative, as the default xHide of -240 is.
    number("xHide", s.xHide, R::kAnyNumber);
    number("xShow", s.xShow, R::kAnyNumber);
    problems.Try([&] {
      R::Optional(root, "$", "useMultiplier",
                  [&](const json& v, const std::string& p) { s.useMultiplier = R::Boolean(v, p); });
    });
    // Compared only when all reads succeeded, since a failed one leaves an old value behind. A
    // file with just a maxDelay of 100 is refused against the default minDelay of 120; equal
    // values pass.
    if (problems.Empty() && s.maxDelay < s.minDelay) {
      problems.Add({"$.maxDelay", "must not be below $.minDelay"});
    }
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return false;
  }
  out = s;
  return true;
}

void GrowBusterSettings::ApplyTo(GrowBuster& booster) const {
  booster.minDelay = minDelay;
  booster.maxDelay = maxDelay;
  booster.showTime = showTime;
  booster.useMultiplier = useMultiplier;
  booster.defaultMultiplier = defaultMultiplier;
  booster.normalMultiplier = normalMultiplier;
  booster.rewardMultiplier = rewardMultiplier;
  booster.normalTimeAction = normalTimeAction;
  booster.rewardTimeAction = rewardTimeAction;
  booster.xHide = xHide;
  booster.xShow = xShow;
}

}  // namespace tuft
