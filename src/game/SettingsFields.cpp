/*
 * Reads single fields out of a parsed JSON settings object and words the problem when one does not
 * fit. CheckKnown comes first, as it makes sure that the value is an object and has no unexpected
 * names; the readers then take one field each. They write to their target only after the check has
 * passed, so a refused field leaves it unchanged.
 */
#include "game/SettingsFields.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

namespace tuft::SettingsFields {

namespace {

std::string Describe(const nlohmann::json& value) {
  // dump keeps the quotes and escapes, so the text "5" can be told from the number 5 in a message.
  if (value.is_string()) return "the text " + value.dump();
  if (value.is_boolean() || value.is_number()) return "the value " + value.dump();
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

std::string PathOf(const char* name) { return std::string("$.") + name; }

}  // namespace

bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  // Binary mode hands over the bytes as they are, without translating line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": $ cannot be read";
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

bool CheckKnown(const nlohmann::json& object, std::initializer_list<const char*> names,
                std::string& problem) {
  if (!object.is_object()) {
    problem = "$ expected an object, found " + Describe(object);
    return false;
  }
  // Stops at the first unknown name, so a file with two of them reports one at a time.
  for (const auto& item : object.items()) {
    bool known = false;
    for (const char* name : names) known = known || item.key() == name;
    if (!known) {
      problem = "$." + item.key() + " is not a known field";
      return false;
    }
  }
  return true;
}

bool ReadText(const nlohmann::json& object, const char* name, std::string& out,
              std::string& problem) {
  auto found = object.find(name);
  // Only a missing field counts as absent. One that is present with null goes on to the type check
  // and is refused with "found null".
  if (found == object.end()) return true;
  if (!found->is_string()) {
    problem = PathOf(name) + " expected a text, found " + Describe(*found);
    return false;
  }
  out = found->get<std::string>();
  return true;
}

bool ReadFlag(const nlohmann::json& object, const char* name, bool& out, std::string& problem) {
  auto found = object.find(name);
  if (found == object.end()) return true;
  // Numbers are not taken as flags: 0 and 1 are refused.
  if (!found->is_boolean()) {
    problem = PathOf(name) + " expected true or false, found " + Describe(*found);
    return false;
  }
  out = found->get<bool>();
  return true;
}

bool ReadNumber(const nlohmann::json& object, const char* name, int minimum, float& out,
                std::string& problem) {
  auto found = object.find(name);
  if (found == object.end()) return true;
  // NAN stands in for a value that is no number, so the finite test below refuses both cases with
  // the same message.
  const double value = found->is_number() ? found->get<double>() : NAN;
  // The minimum itself is allowed. With a minimum of 0, -0.5 gives "expected a number of at least
  // 0, found the value -0.5".
  if (!std::isfinite(value) || value < static_cast<double>(minimum)) {
    problem = PathOf(name) + " expected a number of at least " + std::to_string(minimum) +
              ", found " + Describe(*found);
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

}  // namespace tuft::SettingsFields
