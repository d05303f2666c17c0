/*
 * Turns the designer's JSON into visibility rules and gives the enumeration members their names.
 * Loading parses the file, then reads the list rule by rule; a helper that meets a bad value
 * throws a JsonDataError carrying the JSON path, which is built up on the way down. The two public
 * readers catch it and turn it into a false result with a message.
 */
#include "ui/UpgradePanelRules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/JsonData.h"

namespace tuft {
namespace {

using json = nlohmann::json;
using JsonData::Describe;

// Both directions of the name lookup use these tables. A new enumerator needs an entry and a
// larger array size, otherwise it cannot be read and its name comes back empty.
constexpr std::array<std::pair<ViewValue, std::string_view>, 2> kValues = {{
    {ViewValue::Show, "Show"},
    {ViewValue::Hide, "Hide"},
}};

// ReadRule's error message repeats these names, and the panel's Compares has a case for each; keep
// the three in step.
constexpr std::array<std::pair<ViewValueSign, std::string_view>, 6> kSigns = {{
    {ViewValueSign::Less, "Less"},
    {ViewValueSign::LessEqually, "LessEqually"},
    {ViewValueSign::Equally, "Equally"},
    {ViewValueSign::MoreEqually, "MoreEqually"},
    {ViewValueSign::More, "More"},
    {ViewValueSign::NotEqual, "NotEqual"},
}};

template <class Enum, std::size_t N>
std::string_view NameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
  for (const auto& [member, name] : names) {
    if (member == value) return name;
  }
  // The names are views of string literals, so a caller may keep them; an unknown value gives an
  // empty view.
  return {};
}

template <class Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::pair<Enum, std::string_view>, N>& names,
                             std::string_view name) {
  for (const auto& [member, text] : names) {
    // The match is exact, case included: "Show" is found, "show" is not.
    if (text == name) return member;
  }
  return std::nullopt;
}

// "$.rules[2]" and "sign" give "$.rules[2].sign".
std::string At(const std::string& path, const char* name) { return path + "." + name; }

std::int32_t WholeNumber(const json& value, const std::string& path, std::int32_t min) {
  // A float counts when it has no fraction: 3.0 is taken as 3, 2.5 is refused. isfinite is needed
  // because the floor of infinity equals itself and would pass.
  const bool whole =
      value.is_number_integer() || (value.is_number_float() && std::isfinite(value.get<double>()) &&
                                    std::floor(value.get<double>()) == value.get<double>());
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  // Testing whole first keeps get<double>() away from strings and lists, where the library throws
  // its own exception, which the readers here do not catch. The range test must precede the cast,
  // as converting a double that does not fit an int32 is undefined.
  if (!whole || value.get<double>() < min || value.get<double>() > kMax) {
    throw JsonDataError{path, "expected a whole number of " + std::to_string(min) +
                                  " or more, found " + Describe(value)};
  }
  return static_cast<std::int32_t>(value.get<double>());
}

UpgradeType Upgrade(const json& rule, const std::string& path, const char* name) {
  const std::string text = JsonData::Text(rule, path, name);
  const auto type = UpgradeTypeFromName(text);
  if (!type) throw JsonDataError{At(path, name), "\"" + text + "\" is not an upgrade type"};
  return *type;
}

std::vector<std::int32_t> Fields(const json& rule, const std::string& path) {
  const std::string at = At(path, "fieldNumbers");
  const json& list = JsonData::Field(rule, path, "fieldNumbers");
  if (!list.is_array()) {
    throw JsonDataError{
        at, "expected a list of field numbers (-1 for every field), found " + Describe(list)};
  }
  std::vector<std::int32_t> fields;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The lower bound of -1 admits the mark for every field; an error names the entry, as in
    // $.rules[0].fieldNumbers[1].
    fields.push_back(WholeNumber(list[i], at + "[" + std::to_string(i) + "]", -1));
  }
  return fields;
}

UpgradeTypeViewSettings ReadRule(const json& rule, const std::string& path) {
  JsonData::ExpectObject(rule, path,
                         {"type", "requiredType", "value", "sign", "requiredOtherUpgradeLevel",
                          "requiredGlobalLevel", "fieldNumbers", "priority", "note"});
  UpgradeTypeViewSettings settings;
  settings.type = Upgrade(rule, path, "type");
  settings.requiredType = Upgrade(rule, path, "requiredType");
  const std::string value = JsonData::Text(rule, path, "value");
  const auto viewValue = ViewValueFromName(value);
  if (!viewValue) throw JsonDataError{At(path, "value"), "\"" + value + "\" is not Show or Hide"};
  settings.value = *viewValue;
  const std::string sign = JsonData::Text(rule, path, "sign");
  const auto viewSign = ViewValueSignFromName(sign);
  if (!viewSign) {
    throw JsonDataError{At(path, "sign"), "\"" + sign +
                                              "\" is not Less, LessEqually, Equally, MoreEqually, "
                                              "More or NotEqual"};
  }
  settings.sign = *viewSign;
  settings.requiredOtherUpgradeLevel =
      WholeNumber(JsonData::Field(rule, path, "requiredOtherUpgradeLevel"),
                  At(path, "requiredOtherUpgradeLevel"), 0);
  settings.fieldNumbers = Fields(rule, path);
  // A rule below priority 0 could never change a button: a fresh one already records -1.
  if (rule.contains("priority")) {
    settings.priority = WholeNumber(rule.at("priority"), At(path, "priority"), 0);
  }
  // Like priority, this keeps the struct's default of 0 when left out.
  if (rule.contains("requiredGlobalLevel")) {
    settings.requiredGlobalLevel =
        WholeNumber(rule.at("requiredGlobalLevel"), At(path, "requiredGlobalLevel"), 0);
  }
  // The note is read but its text is dropped; the settings have no place for it.
  if (rule.contains("note")) static_cast<void>(JsonData::Text(rule, path, "note"));
  return settings;
}

}  // namespace

std::string_view ViewValueName(ViewValue value) { return NameOf(kValues, value); }
std::optional<ViewValue> ViewValueFromName(std::string_view name) {
  return FromName(kValues, name);
}
std::string_view ViewValueSignName(ViewValueSign sign) { return NameOf(kSigns, sign); }
std::optional<ViewValueSign> ViewValueSignFromName(std::string_view name) {
  return FromName(kSigns, name);
}

bool ReadUpgradePanelRules(const json& root, std::vector<UpgradeTypeViewSettings>& rules,
                           std::string& error) {
  try {
    JsonData::ExpectObject(root, "$", {"rules"});
    const json& list = JsonData::Field(root, "$", "rules");
    if (!list.is_array()) {
      throw JsonDataError{"$.rules", "expected a list of rules, found " + Describe(list)};
    }
    std::vector<UpgradeTypeViewSettings> read;
    read.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      read.push_back(ReadRule(list[i], "$.rules[" + std::to_string(i) + "]"));
    }
    // Reached only once every rule has been read, so an error in the last one still leaves the
    // caller's list as it was.
    rules = std::move(read);
    return true;
  } catch (const JsonDataError& problem) {
    error = problem.path.empty() ? problem.what : problem.path + " " + problem.what;
    return false;
  }
}

bool LoadUpgradePanelRules(const std::filesystem::path& file,
                           std::vector<UpgradeTypeViewSettings>& rules, std::string& error) {
  try {
    const json root = JsonData::ParseFile(file);
    std::string problem;
    // A bad rule has already been caught and worded by the call, so only the file name is added;
    // the catch below serves ParseFile.
    if (!ReadUpgradePanelRules(root, rules, problem)) {
      error = file.string() + ": " + problem;
      return false;
    }
    return true;
  } catch (const JsonDataError& problem) {
    error = JsonData::Message(file, problem);
    return false;
  }
}

}  // namespace tuft
