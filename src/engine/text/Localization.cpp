/*
 * Reads the JSON tables of each language and answers term lookups from them. Loading runs from
 * folder to file to JSON text, and a table enters the shared map only after its whole document has
 * passed the checks, so a bad file leaves an earlier table of that language as it was. Term
 * lookups in the current language pass through TryGetTranslation, which notes the term and then
 * works out the language afresh. Until a language is chosen, a change of culture therefore shows
 * at the next lookup.
 */
#include "engine/text/Localization.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"

namespace tuft {
namespace {

using Json = nlohmann::json;

// The article is part of the result because callers append it directly after "found ".
std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::null:
      return "null";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

std::string PathOf(const std::string& term) {
  bool plain = !term.empty() && !std::isdigit(static_cast<unsigned char>(term[0])) &&
               std::all_of(term.begin(), term.end(), [](char c) {
                 return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
               });
  return plain ? "$." + term : "$[" + Json(term).dump() + "]";
}

void Reject(std::string_view source, const std::string& problem) {
  Log::Error("Localization: " + std::string(source) + ": " + problem +
             "; nothing was loaded from this file.");
}

// nlohmann's messages start with an exception tag that means nothing to the reader.
std::string WithoutTag(const std::string& message) {
  // Cuts after the first "] ", the end of the tag; a message without one is passed on whole.
  std::size_t close = message.find("] ");
  return close == std::string::npos ? message : message.substr(close + 2);
}

}  // namespace

Localization& Localization::Instance() {
  static Localization instance;
  return instance;
}

bool Localization::LoadDirectory(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Log::Error("Localization: the folder " + folder.string() +
               " does not exist; no translations were loaded.");
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // The comparison is exact, so a file ending in .JSON is skipped, and subfolders are not
    // searched.
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  if (files.empty()) {
    Log::Error("Localization: no language tables (<language>.json) in " + folder.string() + ".");
    return false;
  }
  // Directory iteration has no defined order; sorting keeps the order of loading and of error
  // lines the same on each run.
  std::sort(files.begin(), files.end());
  bool allLoaded = true;
  // LoadFile stands on the left of && on purpose: the other way round, the first failure would
  // short-circuit and the remaining files would not load.
  for (const auto& file : files) allLoaded = LoadFile(file) && allLoaded;
  return allLoaded;
}

bool Localization::LoadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    Log::Error("Localization: cannot read " + file.string() + ".");
    return false;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  // The stem drops only the last extension, so pt-BR.json fills the table pt-BR.
  return LoadJson(file.stem().string(), text.str(), file.string());
}

bool Localization::LoadJson(std::string_view language, std::string_view json,
                            std::string_view source) {
  // CurrentTable relies on this check: an empty name means that nothing is loaded, so no table may
  // carry it.
  if (language.empty()) {
    Reject(source, "the language name (the file name before .json) is empty");
    return false;
  }
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    Reject(source, "broken JSON: " + WithoutTag(e.what()));
    return false;
  }
  if (!root.is_object()) {
    Reject(source, "$ must be an object of term -> text, found " + KindOf(root));
    return false;
  }
  // Filled aside and moved into tables_ at the end, so a rejected document changes nothing.
  Table table;
  std::string firstProblem;
  int problems = 0;
  for (const auto& [term, value] : root.items()) {
    if (value.is_string()) {
      table.emplace(term, value.get<std::string>());
    } else if (problems++ == 0) {
      firstProblem = PathOf(term) + " must be a text, found " + KindOf(value);
    }
  }
  if (problems > 0) {
    if (problems > 1) {
      firstProblem += " (and " + std::to_string(problems - 1) +
                      (problems == 2 ? " more entry is" : " more entries are") + " not texts)";
    }
    Reject(source, firstProblem);
    return false;
  }
  tables_[std::string(language)] = std::move(table);
  return true;
}

void Localization::Clear() {
  tables_.clear();
  chosen_.clear();
  asked_.clear();
}

// The name must equal a loaded table's name exactly, so tables have to be loaded before a language
// is chosen.
bool Localization::SetLanguage(std::string_view language) {
  if (tables_.find(language) == tables_.end()) {
    std::string known;
    for (const auto& [name, table] : tables_) known += (known.empty() ? "" : ", ") + name;
    Log::Error("Localization: no table for the language '" + std::string(language) +
               "' (loaded: " + (known.empty() ? std::string("none") : known) + "); keeping '" +
               CurrentLanguage() + "'.");
    return false;
  }
  chosen_ = std::string(language);
  return true;
}

std::string Localization::CurrentLanguage() const {
  if (!chosen_.empty() && tables_.count(chosen_) > 0) return chosen_;
  if (tables_.empty()) return {};
  std::string cultureName = Culture::Current().Name();
  // Only the part before the hyphen counts: de-DE looks for de. Without a hyphen, find gives npos
  // and substr keeps the whole name.
  std::string language = cultureName.substr(0, cultureName.find('-'));
  if (!language.empty() && tables_.count(language) > 0) return language;
  if (tables_.count("en") > 0) return "en";
  // The map is ordered by name, so this is the alphabetically first table, whatever the order of
  // loading.
  return tables_.begin()->first;
}

std::vector<std::string> Localization::AvailableLanguages() const {
  std::vector<std::string> languages;
  for (const auto& [name, table] : tables_) languages.push_back(name);
  return languages;
}

// Null only while no table is loaded. The pointer leads into tables_, so it must not be kept
// across Clear.
const Localization::Table* Localization::CurrentTable() const {
  auto found = tables_.find(CurrentLanguage());
  return found == tables_.end() ? nullptr : &found->second;
}

bool Localization::TryGetTranslation(std::string_view term, std::string& out) const {
  // Noted before the lookup, so terms without a translation, or asked while nothing is loaded, are
  // listed too. Searching first avoids building a string for a term already noted.
  if (asked_.find(term) == asked_.end()) asked_.emplace(term);
  const Table* table = CurrentTable();
  if (!table) return false;
  auto found = table->find(term);
  if (found == table->end()) return false;
  out = found->second;
  return true;
}

// This counts as asking: the term appears in AskedTerms afterwards. An empty text in the table
// still counts as a translation.
bool Localization::HasTranslation(std::string_view term) const {
  std::string ignored;
  return TryGetTranslation(term, ignored);
}

std::string Localization::Translate(std::string_view term) const {
  std::string text;
  return TryGetTranslation(term, text) ? text : std::string(term);
}

std::string Localization::TranslateOr(std::string_view term, std::string_view fallback) const {
  std::string text;
  return TryGetTranslation(term, text) ? text : std::string(fallback);
}

// Goes past TryGetTranslation, so checking a table does not add to the asked terms.
bool Localization::Translates(std::string_view language, std::string_view term) const {
  auto table = tables_.find(language);
  return table != tables_.end() && table->second.find(term) != table->second.end();
}

std::vector<std::string> Localization::AskedTerms() const {
  return {asked_.begin(), asked_.end()};
}

}  // namespace tuft
