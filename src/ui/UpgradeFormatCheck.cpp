/*
 * Walks the levels of every upgrade that has visual data, looks their format terms up in each
 * available language and tests the text found as a composite format with one argument. A term
 * without any translation is tested as it stands. Problems come back as lines in the order met; an
 * empty result means none was found.
 */
#include "ui/UpgradeFormatCheck.h"

#include <set>
#include <utility>

#include "engine/text/CompositeFormat.h"
#include "engine/text/Localization.h"
#include "model/UpgradeType.h"
#include "model/UpgradeVisualData.h"
#include "utilities/StringExtension.h"

namespace tuft {
namespace {

// The buttons turn "{nl}" into a line break first; a stand-in of the same length keeps the
// positions in a message those of the designer's text.
bool Check(const std::string& format, std::string& problem) {
  return CheckCompositeFormat(StringExtension::ReplaceAll(format, "{nl}", "_nl_"), 1, problem);
}

}  // namespace

std::vector<std::string> CheckUpgradeFormats(
    const std::vector<std::shared_ptr<UpgradeData>>& upgrades,
    const std::filesystem::path& upgradesFile, const std::filesystem::path& localizationFolder) {
  const Localization& table = Localization::Instance();
  const std::vector<std::string> languages = table.AvailableLanguages();
  std::vector<std::string> lines;
  // Each format once per language, however many levels share it.
  std::set<std::pair<std::string, std::string>> checked;
  auto check = [&](const std::string& term, const char* field, UpgradeType type) {
    const std::string usedBy = std::string(" (the ") + field + " of " +
                               std::string(UpgradeTypeName(type)) + ")";
    bool translated = false;
    for (const std::string& language : languages) {
      std::string text;
      if (!table.TryGetTranslationIn(language, term, text)) continue;
      translated = true;
      std::string problem;
      // The pair is recorded before the test, so a bad format shared by ten levels gives one line
      // per language, naming only the upgrade and field that met it first.
      if (!checked.emplace(language, term).second || Check(text, problem)) continue;
      lines.push_back((localizationFolder / (language + ".json")).string() + ": $." + term + " " +
                      problem + usedBy);
    }
    std::string problem;
    // One translation is enough to skip this: the term then serves as a key and is not judged as a
    // format itself.
    if (translated || !checked.emplace("", term).second || Check(term, problem)) return;
    lines.push_back(upgradesFile.string() + ": the format \"" + term + "\" " + problem + usedBy);
  };
  for (const auto& upgrade : upgrades) {
    if (!upgrade || !upgrade->visual) continue;
    for (const LevelVisualData& level : upgrade->visual->LevelsSettings) {
      check(level.levelFormat, "levelFormat", upgrade->upgradeTypedData);
      check(level.priceFormat, "priceFormat", upgrade->upgradeTypedData);
      // A level may go without a description; the other two formats are checked even when empty.
      if (!level.descriptionFormat.empty()) {
        check(level.descriptionFormat, "descriptionFormat", upgrade->upgradeTypedData);
      }
    }
  }
  return lines;
}

}  // namespace tuft
