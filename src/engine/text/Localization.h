#pragma once
// The translation table: one flat JSON object of term -> text per language, in
// data/localization/<language>.json. Texts shown to the player are looked up here; when a term
// has no translation the caller shows the term or its own English default. Main thread only.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tuft {

class Localization {
 public:
  // The table the game uses, loaded by the app at start.
  static Localization& Instance();

  // Loads every <language>.json of the folder, replacing tables of the same language. A file
  // that is not a flat object of texts loads nothing, logs one error naming the file, the JSON
  // path and the problem, and makes the result false; the other files still load.
  bool LoadDirectory(const std::filesystem::path& folder);
  // One table; the language is the file name without ".json".
  bool LoadFile(const std::filesystem::path& file);
  // Replaces the table of a language from JSON text; `source` names it in messages.
  bool LoadJson(std::string_view language, std::string_view json, std::string_view source);
  void Clear();

  // A language without a table is refused with an error line; the current one stays.
  bool SetLanguage(std::string_view language);
  // Until SetLanguage: the current culture's language when it has a table, else "en", else the
  // first loaded; empty while nothing is loaded.
  std::string CurrentLanguage() const;
  std::vector<std::string> AvailableLanguages() const;  // sorted

  // True, with out set, when the current language translates the term.
  bool TryGetTranslation(std::string_view term, std::string& out) const;
  bool HasTranslation(std::string_view term) const;
  // The translation, or the term itself when there is none.
  std::string Translate(std::string_view term) const;
  // The translation, or `fallback` (the designer's English text) when there is none.
  std::string TranslateOr(std::string_view term, std::string_view fallback) const;

  // True when the table of `language` translates the term, whatever the current language.
  bool Translates(std::string_view language, std::string_view term) const;
  // Every term looked up since the last Clear, sorted: the start's check of the translation
  // tables covers the texts the interface has already fetched through them.
  std::vector<std::string> AskedTerms() const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  const Table* CurrentTable() const;

  std::map<std::string, Table, std::less<>> tables_;
  std::string chosen_;
  // Bounded by the terms the data and the code name.
  mutable std::set<std::string, std::less<>> asked_;
};

}  // namespace tuft
