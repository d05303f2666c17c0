#pragma once
// Reads an automation script: one JSON object a line, each naming one command (see ScriptStep).
// Blank lines are skipped. Every line is checked before anything runs.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptStep.h"

namespace tuft {

// Fills `steps` with every line; each bad line adds one "line N: ..." text to `errors`.
// True when there are no errors.
bool ParseScript(std::string_view text, std::vector<ScriptStep>& steps,
                 std::vector<std::string>& errors);

// As ParseScript, for a file; an unreadable file is one error.
bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& steps,
                std::vector<std::string>& errors);

}  // namespace tuft
