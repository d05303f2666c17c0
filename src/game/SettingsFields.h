#pragma once
// Reading the optional fields of a designer settings object: each reader leaves its target as it
// is when the field is absent and, on a field of the wrong kind, gives false with `problem` set to
// "$.<name> expected ..., found ...". Unknown fields are refused by CheckKnown.
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tuft::SettingsFields {

// The whole of a settings file; false with `error` = "<file>: $ cannot be read" when it cannot.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);
bool CheckKnown(const nlohmann::json& object, std::initializer_list<const char*> names,
                std::string& problem);
bool ReadText(const nlohmann::json& object, const char* name, std::string& out,
              std::string& problem);
bool ReadFlag(const nlohmann::json& object, const char* name, bool& out, std::string& problem);
// Finite and not below `minimum`.
bool ReadNumber(const nlohmann::json& object, const char* name, int minimum, float& out,
                std::string& problem);

}  // namespace tuft::SettingsFields
