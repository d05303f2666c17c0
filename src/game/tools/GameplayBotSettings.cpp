/*
 * Reads the bot's settings from JSON text or a file and copies them onto a bot. LoadFile passes
 * the file's text to Parse, which gathers problems as it goes and returns settings only if there
 * were none. ApplyTo is a separate step, so a bad file leaves the bot untouched.
 */
#include "game/tools/GameplayBotSettings.h"

#include "engine/core/JsonData.h"
#include "game/tools/GameplayBot.h"

namespace tuft {

std::optional<GameplayBotSettings> GameplayBotSettings::Parse(std::string_view text,
                                                              std::string_view source,
                                                              std::string& error) {
  namespace R = JsonData;
  using R::json;
  R::Problems problems{std::string(source)};
  GameplayBotSettings settings;
  json root;
  // The fields are read only when the text parses and its root passes the check; otherwise that
  // problem is reported alone.
  if (problems.Try([&] {
        root = R::Parse(text);
        R::ExpectObject(
            root, "$",
            {"botActive", "showMPS", "grabStatistic", "cutInSecond", "timeScale", "avoidUpgrade"});
      })) {
    auto flag = [&](const char* name, bool& out) {
      // Each field has its own Try, so one bad value does not hide problems in the fields after
      // it.
      problems.Try([&] {
        R::Optional(root, "$", name,
                    [&](const json& v, const std::string& p) { out = R::Boolean(v, p); });
      });
    };
    flag("botActive", settings.botActive);
    flag("showMPS", settings.showMPS);
    flag("grabStatistic", settings.grabStatistic);
    problems.Try([&] {
      R::Optional(root, "$", "cutInSecond", [&](const json& v, const std::string& p) {
        settings.cutInSecond = R::Float(v, p, R::NumberRange{0, 1000});
      });
    });
    problems.Try([&] {
      R::Optional(root, "$", "timeScale", [&](const json& v, const std::string& p) {
        // The extra true leaves out the lower bound, so 0 is refused here although cutInSecond
        // accepts it.
        settings.timeScale = R::Float(v, p, R::NumberRange{0, 100, true});
      });
    });
    problems.Try([&] {
      R::Optional(root, "$", "avoidUpgrade", [&](const json& list, const std::string& path) {
        if (!list.is_array()) throw JsonDataError{path, "expected an array of upgrade names"};
        for (std::size_t i = 0; i < list.size(); ++i) {
          const std::string at = R::Index(path, i);
          // A Try for each entry lets the loop go on past a bad name: with entries 0 and 2 wrong,
          // both are reported.
          problems.Try([&] {
            const std::string name = R::Text(list[i], at);
            const std::optional<UpgradeType> type = UpgradeTypeFromName(name);
            if (!type) {
              throw JsonDataError{at, "names no upgrade: \"" + name +
                                          "\" (upgrade names are as in economy/upgrades.json)"};
            }
            // Repeated names are kept; the bot only tests whether a type is in the list.
            settings.avoidUpgrade.push_back(*type);
          });
        }
      });
    });
  }
  if (!problems.Empty()) {
    error = problems.Text();
    // Values that were read correctly are dropped too, so a caller never gets half-read settings.
    return std::nullopt;
  }
  return settings;
}

std::optional<GameplayBotSettings> GameplayBotSettings::LoadFile(const std::filesystem::path& file,
                                                                 std::string& error) {
  std::string text;
  if (!JsonData::ReadDataFile(file, text, error)) return std::nullopt;
  return Parse(text, file.string(), error);
}

// Overwrites all six settings, including those absent from the JSON, and replaces avoidUpgrade
// instead of adding to it. Call it before the bot's Start, which reads botActive, timeScale and
// grabStatistic once to set up the run.
void GameplayBotSettings::ApplyTo(GameplayBot& bot) const {
  bot.botActive = botActive;
  bot.showMPS = showMPS;
  bot.grabStatistic = grabStatistic;
  bot.cutInSecond = cutInSecond;
  bot.timeScale = timeScale;
  bot.avoidUpgrade = avoidUpgrade;
}

}  // namespace tuft
