/*
 * Finds terms that lack a text in some language. They are gathered from the level, offline income
 * and upgrade objects of the loaded scene, joined with the terms the table reports as asked for,
 * and tested against each available language. Each term with a gap gives one warning that lists
 * its languages. Because the terms are read from live objects, the scene has to be loaded first.
 */
#include "app/TranslationCheck.h"

#include <algorithm>
#include <memory>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/DurationText.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/OfflineIncomeController.h"
#include "model/UpgradeData.h"
#include "model/UpgradeVisualData.h"
#include "ui/RestartUpgradeButton.h"

namespace tuft {

namespace {

// An empty string names no term, so it is dropped here rather than reported as missing.
void Add(std::vector<std::string>& terms, const std::string& term) {
  if (!term.empty()) terms.push_back(term);
}

// The fields are listed by hand, so a new term field of LevelController goes unchecked until it is
// added. Looping over pointers avoids copying the strings.
void AddLevelTerms(std::vector<std::string>& terms, const LevelController& level) {
  for (const std::string* term :
       {&level.levelLocTerm, &level.maxLevelLocTerm, &level.collectLocTerm,
        &level.windowLabelLocTerm, &level.windowTextLocTerm, &level.windowLastTextLocTerm}) {
    Add(terms, *term);
  }
}

void AddOfflineTerms(std::vector<std::string>& terms, const OfflineIncomeController& offline) {
  for (const std::string* term : {&offline.collectFormat, &offline.windowLabelTerm,
                                  &offline.awayTextTerm, &offline.cappedAwayTextTerm}) {
    Add(terms, *term);
  }
  // The duration terms do not depend on the controller. Several controllers add them repeatedly,
  // and SceneTerms removes the repeats.
  for (const std::string& term : DurationText::Terms()) Add(terms, term);
}

void AddUpgradeTerms(std::vector<std::string>& terms, const UpgradeData& data) {
  // The visual part is optional; without it only the terms tied to the upgrade type can be added.
  if (data.visual) {
    for (const LevelVisualData& level : data.visual->LevelsSettings) {
      for (const std::string* term :
           {&level.name, &level.levelFormat, &level.descriptionFormat, &level.priceFormat}) {
        Add(terms, *term);
      }
    }
  }
  // The restart button keeps its terms as constants in its own class, so they are not found in the
  // data and have to be added by type.
  if (data.upgradeTypedData == UpgradeType::Restart) {
    for (const char* term :
         {RestartUpgradeButton::kRestartDescriptionTerm, RestartUpgradeButton::kRestartTitleTerm,
          RestartUpgradeButton::kRestartOkTerm, RestartUpgradeButton::kComingSoonDescriptionTerm,
          RestartUpgradeButton::kComingSoonTitleTerm, RestartUpgradeButton::kComingSoonOkTerm}) {
      Add(terms, term);
    }
  }
}

// Puts a separator before each word but the first: "de" and "fr" give "de, fr", and an empty list
// gives "".
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

}  // namespace

std::vector<std::string> TranslationCheck::SceneTerms() {
  std::vector<std::string> terms;
  for (const LevelController* level : FindObjectsOfType<LevelController>(true)) {
    AddLevelTerms(terms, *level);
  }
  for (const OfflineIncomeController* offline : FindObjectsOfType<OfflineIncomeController>(true)) {
    AddOfflineTerms(terms, *offline);
  }
  for (const GameController* controller : FindObjectsOfType<GameController>(true)) {
    for (const std::shared_ptr<UpgradeData>& data : controller->datas) {
      // The list may hold empty entries, which are passed over.
      if (data) AddUpgradeTerms(terms, *data);
    }
  }
  std::sort(terms.begin(), terms.end());
  // unique drops only neighbouring repeats, so it relies on the sort above: b, a, b becomes a, b,
  // b and then a, b.
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
  return terms;
}

std::vector<TranslationCheck::Missing> TranslationCheck::FindMissing(
    const std::vector<std::string>& terms, const Localization& table) {
  // Sorts a copy of its own, so callers may pass terms in any order and with repeats, as Run does
  // after appending the asked terms.
  std::vector<std::string> sorted = terms;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  const std::vector<std::string> languages = table.AvailableLanguages();
  std::vector<Missing> missing;
  for (const std::string& term : sorted) {
    Missing entry{term, {}};
    for (const std::string& language : languages) {
      if (!table.Translates(language, term)) entry.languages.push_back(language);
    }
    // A term with a text in each language gets no entry, so a table without languages yields an
    // empty result.
    if (!entry.languages.empty()) missing.push_back(std::move(entry));
  }
  return missing;
}

// The result counts terms, not gaps: one term missing in two languages adds 1 and gives one
// warning. 0 means that nothing is missing.
int TranslationCheck::Run(const Localization& table) {
  std::vector<std::string> terms = SceneTerms();
  const std::vector<std::string> asked = table.AskedTerms();
  terms.insert(terms.end(), asked.begin(), asked.end());
  const std::vector<Missing> missing = FindMissing(terms, table);
  for (const Missing& entry : missing) {
    Log::Warning("Localization: the term \"" + entry.term + "\" has no text in " +
                 Joined(entry.languages) +
                 "; players there see the term or a built-in English text.");
  }
  return static_cast<int>(missing.size());
}

}  // namespace tuft
