/*
 * Holds the table of built-in cultures, finds entries in it by name and keeps the one current
 * culture of the process. A name is first normalized, then compared with the table, and a bare
 * language code is mapped to its main culture. The table is built on first use; the current
 * culture is a separate copy, filled from the environment when it is first asked for unless
 * SetCurrent came earlier.
 */
#include "engine/text/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace tuft {
namespace {

// Two bytes in UTF-8, which is one reason why separators are strings and not single characters.
constexpr const char* kNoBreakSpace = "\u00A0";

// Find and Invariant hand out pointers and references into this vector, so it must not grow or
// change once built. The invariant culture has to stay first, because Invariant() takes the front
// entry.
std::vector<Culture>& BuiltIn() {
  static std::vector<Culture> cultures = [] {
    std::vector<Culture> list;
    list.emplace_back(
        CultureData{"", ".", ",", "-", "\u00A0%", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM"});
    list.emplace_back(
        CultureData{"en-US", ".", ",", "-", "%", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"});
    list.emplace_back(
        CultureData{"en-GB", ".", ",", "-", "%", "dd/MM/yyyy", "HH:mm:ss", "am", "pm"});
    list.emplace_back(
        CultureData{"de-DE", ",", ".", "-", "\u00A0%", "dd.MM.yyyy", "HH:mm:ss", "AM", "PM"});
    list.emplace_back(CultureData{"fr-FR", ",", kNoBreakSpace, "-", "\u00A0%", "dd/MM/yyyy",
                                  "HH:mm:ss", "AM", "PM"});
    list.emplace_back(CultureData{"ru-RU", ",", kNoBreakSpace, "-", "\u00A0%", "dd.MM.yyyy",
                                  "H:mm:ss", "AM", "PM"});
    return list;
  }();
  return cultures;
}

// The main culture of a bare language code.
constexpr std::pair<std::string_view, std::string_view> kLanguageDefaults[] = {
    {"en", "en-US"}, {"de", "de-DE"}, {"fr", "fr-FR"}, {"ru", "ru-RU"}};

// The size test must come first: std::equal reads as many characters from b as a has. The casts
// are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// "de_DE.UTF-8@euro" -> "de-DE".
std::string Normalize(std::string_view name) {
  // Without a "." or "@" the cut is npos and substr keeps the whole name. "C.UTF-8" becomes "C",
  // which Find takes as invariant.
  std::size_t cut = name.find_first_of(".@");
  std::string result(name.substr(0, cut));
  std::replace(result.begin(), result.end(), '_', '-');
  return result;
}

const Culture* FindExact(std::string_view name) {
  for (const Culture& culture : BuiltIn()) {
    if (EqualsIgnoreCase(culture.Name(), name)) return &culture;
  }
  return nullptr;
}

// Each culture named in kLanguageDefaults must also be in the built-in table, else its language is
// reported as unknown.
const Culture* FindLanguage(std::string_view language) {
  for (const auto& [code, cultureName] : kLanguageDefaults) {
    if (EqualsIgnoreCase(code, language)) return FindExact(cultureName);
  }
  return nullptr;
}

// Assigned in place, so a reference from Current() stays valid across SetCurrent.
std::optional<Culture>& CurrentSlot() {
  static std::optional<Culture> current;
  return current;
}

std::string DisplayName(const Culture& culture) {
  return culture.Name().empty() ? std::string("invariant") : culture.Name();
}

// The invariant culture has an empty name, so it is skipped in the loop and added at the end as a
// word.
std::string KnownNames() {
  std::string names;
  for (const std::string& name : Culture::AvailableNames()) {
    if (name.empty()) continue;
    names += names.empty() ? "" : ", ";
    names += name;
  }
  return names + ", invariant";
}

}  // namespace

Culture::Culture(CultureData data) : data_(std::move(data)) {}

const Culture& Culture::Invariant() { return BuiltIn().front(); }

const Culture* Culture::Find(std::string_view name) {
  std::string normalized = Normalize(name);
  if (normalized.empty() || EqualsIgnoreCase(normalized, "C") ||
      EqualsIgnoreCase(normalized, "POSIX") || EqualsIgnoreCase(normalized, "invariant")) {
    return &Invariant();
  }
  if (const Culture* culture = FindExact(normalized)) return culture;
  // Only a name without a region falls back to its language: "de" gives de-DE, but "de-AT" gives
  // nullptr.
  return normalized.find('-') == std::string::npos ? FindLanguage(normalized) : nullptr;
}

std::vector<std::string> Culture::AvailableNames() {
  std::vector<std::string> names;
  for (const Culture& culture : BuiltIn()) names.push_back(culture.Name());
  return names;
}

// With LC_ALL set to "de_AT.UTF-8", Find fails on "de-AT", and the part before the "-" then gives
// de-DE.
const Culture& Culture::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (const Culture* culture = Find(value)) return *culture;
    std::string normalized = Normalize(value);
    if (const Culture* language = FindLanguage(normalized.substr(0, normalized.find('-')))) {
      return *language;
    }
    // The first variable that is set decides alone. If its language is unknown the result is
    // en-US, even when a later variable names a known culture.
    break;
  }
  return *FindExact("en-US");
}

const Culture& Culture::Current() {
  std::optional<Culture>& slot = CurrentSlot();
  if (!slot) slot = FromEnvironment();
  return *slot;
}

void Culture::SetCurrent(const Culture& culture) {
  std::optional<Culture>& slot = CurrentSlot();
  // The argument may be the reference that Current() returned; there is nothing to copy then.
  if (slot && &*slot == &culture) return;
  // Stores a copy, so the caller's object need not live on. References obtained earlier from
  // Current() show the new culture from here on.
  slot = culture;
}

bool Culture::SetCurrent(std::string_view name) {
  const Culture* culture = Find(name);
  if (culture == nullptr) {
    // Current() fills the slot from the environment if it was still empty, so even a failed call
    // can settle the current culture.
    Log::Error("Culture: unknown culture '" + std::string(name) + "'; known cultures are " +
               KnownNames() + ". Keeping '" + DisplayName(Current()) + "'.");
    return false;
  }
  SetCurrent(*culture);
  return true;
}

}  // namespace tuft
