#pragma once
// The start's check of the translation tables: every term the scene's data names (the global
// level's and the offline income's terms, the upgrades' texts, the windows' texts) and every term
// the interface has looked up so far must have a text in every loaded language. A missing one
// still shows (as the term or a built-in English default), so the check only warns: one line per
// term, naming the languages that lack it.
#include <string>
#include <vector>

namespace tuft {

class Localization;

class TranslationCheck {
 public:
  struct Missing {
    std::string term;
    std::vector<std::string> languages;  // sorted
    bool operator==(const Missing&) const = default;
  };

  // The terms the components of the loaded scenes will look up, sorted, each once.
  static std::vector<std::string> SceneTerms();
  // The terms among `terms` that some loaded language lacks, sorted by term.
  static std::vector<Missing> FindMissing(const std::vector<std::string>& terms,
                                          const Localization& table);
  // Checks the scene's terms and the table's asked terms; logs one warning per missing term and
  // returns how many there were.
  static int Run(const Localization& table);
};

}  // namespace tuft
