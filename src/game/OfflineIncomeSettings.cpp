/*
 * Reads the designer settings of the offline income from JSON and puts them on the controller in
 * one go. Apply works on local copies of the current values, lets each field of the file replace
 * its copy, and writes the copies back only when no problem was found. ReadFullOfflineIncome takes
 * a single flag from the same text for another user, under the same rule for its target. ApplyFile
 * only adds the reading of the file.
 */
#include "game/OfflineIncomeSettings.h"

#include "boosters/RewardCaption.h"
#include "engine/core/JsonData.h"
#include "game/OfflineIncomeController.h"

namespace tuft {

bool OfflineIncomeSettings::Apply(OfflineIncomeController& offline, std::string_view text,
                                  std::string_view source, std::string& error) {
  namespace R = JsonData;
  using R::json;
  JsonData::Problems problems{std::string(source)};
  // Starting from the current values gives an absent field its meaning: the copy is written back
  // unchanged.
  float minTime = offline.minTimeForOfflineIncome;
  float maxTime = offline.maxTimeForOfflineIncome;
  float multiplier = offline.rewardedOfflineIncomeMultiplier;
  std::string collect = offline.collectFormat;
  std::string simple = offline.simpleButtonFormat;
  std::string reward = offline.rewardButtonFormat;
  json root;
  if (problems.Try([&] {
        root = R::Parse(text);
        // "fullOfflineIncome" is accepted here though Apply does not use it; without it in the
        // list, a file that carries the flag would be refused as having an unknown field.
        R::ExpectObject(root, "$",
                        {"minTimeForOfflineIncome", "maxTimeForOfflineIncome",
                         "rewardedOfflineIncomeMultiplier", "collectFormat",
                         "simpleButtonFormat", "rewardButtonFormat", "fullOfflineIncome"});
      })) {
    // The reading helpers use a Try per field, so one bad field does not hide the problems of the
    // next.
    auto number = [&](const char* name, float& out) {
      problems.Try([&] {
        R::Optional(root, "$", name, [&](const json& v, const std::string& p) {
          out = R::Float(v, p, R::kNonNegative);
        });
      });
    };
    // The plain button's caption gets the income; the advertised one also the multiplier.
    auto format = [&](const char* name, std::string& out, int amounts) {
      problems.Try([&] {
        R::Optional(root, "$", name, [&](const json& v, const std::string& p) {
          // The text lands in the copy before it is checked, which does no harm: a failed check
          // adds a problem, and then no copy is written back.
          out = R::Text(v, p);
          std::string problem;
          if (!RewardCaption::Check(out, amounts, problem)) throw JsonDataError{p, problem};
        });
      });
    };
    number("minTimeForOfflineIncome", minTime);
    number("maxTimeForOfflineIncome", maxTime);
    number("rewardedOfflineIncomeMultiplier", multiplier);
    problems.Try([&] {
      R::Optional(root, "$", "collectFormat",
                  [&](const json& v, const std::string& p) { collect = R::Text(v, p); });
    });
    format("simpleButtonFormat", simple, 1);
    format("rewardButtonFormat", reward, 2);
    // Compares the merged values, not only those in the file. If the controller has a maximum of 0
    // and the file sets just a minimum of 60, the file is refused, because 0 is below 60. Equal
    // values pass.
    if (problems.Empty() && maxTime < minTime) {
      problems.Add({"$.maxTimeForOfflineIncome", "must not be below $.minTimeForOfflineIncome"});
    }
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return false;
  }
  // Past this point nothing can be refused, so the controller never holds half of a file.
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
  namespace R = JsonData;
  JsonData::Problems problems{std::string(source)};
  bool full = fullOfflineIncome;
  // Parsing and reading share one Try, so the first problem ends the work.
  problems.Try([&] {
    const R::json root = R::Parse(text);
    // The other fields are the offline settings' own, checked where they are applied.
    if (!root.is_object()) throw JsonDataError{"$", "expected an object"};
    R::Optional(root, "$", "fullOfflineIncome",
                [&](const R::json& v, const std::string& p) { full = R::Boolean(v, p); });
  });
  if (!problems.Empty()) {
    error = problems.Text();
    return false;
  }
  // The caller's flag is touched only on success; an absent field writes back the value it came
  // with.
  fullOfflineIncome = full;
  return true;
}

bool OfflineIncomeSettings::ApplyFile(OfflineIncomeController& offline,
                                      const std::filesystem::path& file, std::string& error) {
  std::string text;
  // Apply runs only after a successful read, and its messages name the file as their source.
  return JsonData::ReadDataFile(file, text, error) && Apply(offline, text, file.string(), error);
}

}  // namespace tuft
