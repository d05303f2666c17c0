/*
 * Reads the flying money's settings from JSON and copies them to the component. Load gathers all
 * the problems it can find while filling a working copy, and hands that copy over only if there
 * were none. ApplyTo then writes the values to a FlyingMoney, before it wakes.
 */
#include "boosters/FlyingMoneySettings.h"

#include "boosters/FlyingMoney.h"
#include "boosters/RewardCaption.h"
#include "engine/core/JsonData.h"

namespace tuft {

bool FlyingMoneySettings::Load(const std::filesystem::path& dataDir, FlyingMoneySettings& out,
                               std::string& error) {
  namespace R = JsonData;
  using R::json;
  const std::filesystem::path file = dataDir / kFile;
  R::Problems problems(file.string());
  // Starts from the caller's values, so a key that is absent keeps what `out` held, and a failed
  // load leaves `out` untouched.
  FlyingMoneySettings s = out;
  json root;
  // The values are read only if the file parses and has the expected form. A new key belongs in
  // this list as well as in the reads below.
  if (problems.Try([&] {
        root = R::ParseFile(file);
        R::ExpectObject(root, "$",
                        {"calculateSeconds", "defaultMoney", "rewardedMultiplier", "minTimeDelay",
                         "maxTimeDelay", "showTime", "collectLocTerm", "simpleButtonTextFormat",
                         "rewardButtonTextFormat"});
      })) {
    // Each value has its own Try, so one bad number does not hide problems in the others.
    auto number = [&](const char* name, float& to, R::NumberRange range) {
      problems.Try([&] {
        R::Optional(root, "$", name,
                    [&](const json& v, const std::string& p) { to = R::Float(v, p, range); });
      });
    };
    number("calculateSeconds", s.calculateSeconds, R::kPositive);
    number("defaultMoney", s.defaultMoney, R::kNonNegative);
    number("rewardedMultiplier", s.rewardedMultiplier, R::kPositive);
    number("minTimeDelay", s.minTimeDelay, R::kPositive);
    number("maxTimeDelay", s.maxTimeDelay, R::kPositive);
    number("showTime", s.showTime, R::kPositive);
    auto text = [&](const char* name, std::string& to, bool format) {
      problems.Try([&] {
        R::Optional(root, "$", name, [&](const json& v, const std::string& p) {
          to = R::Text(v, p);
          std::string problem;
          // The text has already been stored in `s` by now, which does no harm: the recorded
          // problem keeps `s` from reaching `out`.
          if (format && !RewardCaption::Check(to, 1, problem)) throw JsonDataError{p, problem};
        });
      });
    };
    text("collectLocTerm", s.collectLocTerm, false);
    text("simpleButtonTextFormat", s.simpleButtonTextFormat, true);
    text("rewardButtonTextFormat", s.rewardButtonTextFormat, true);
    // Compared only when everything was read, since a failed delay would leave its old value here.
    // Absent keys take part: a maxTimeDelay of 100 alone fails against the default minimum of 150.
    if (problems.Empty() && s.maxTimeDelay < s.minTimeDelay) {
      problems.Add({"$.maxTimeDelay", "must not be below $.minTimeDelay"});
    }
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return false;
  }
  out = s;
  return true;
}

// Call it before the component wakes: Awake draws the first pause from the two delays, and later
// changes to them count only from the next pause. The animator, window and controller references
// are not touched.
void FlyingMoneySettings::ApplyTo(FlyingMoney& money) const {
  money.calculateSeconds = calculateSeconds;
  money.defaultMoney = defaultMoney;
  money.rewardedMultiplier = rewardedMultiplier;
  money.minTimeDelay = minTimeDelay;
  money.maxTimeDelay = maxTimeDelay;
  money.showTime = showTime;
  money.collectLocTerm = collectLocTerm;
  money.simpleButtonTextFormat = simpleButtonTextFormat;
  money.rewardButtonTextFormat = rewardButtonTextFormat;
}

}  // namespace tuft
