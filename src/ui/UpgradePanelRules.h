#pragma once
// The upgrade panel's visibility rules as the designer writes them (data/economy/panel.json):
//   {"rules": [{"type": "Drone2", "requiredType": "Drone1", "value": "Show",
//               "sign": "MoreEqually", "requiredOtherUpgradeLevel": 1, "fieldNumbers": [-1],
//               "priority": 0, "requiredGlobalLevel": 0, "note": "..."}]}
// Upgrade types and enumeration members are written by name; `priority`, `requiredGlobalLevel`
// and the design `note` may be left out. Rules keep their order in the file.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UpgradeTypeViewSettings.h"

namespace tuft {

inline constexpr const char* kUpgradePanelRulesFile = "economy/panel.json";

// False with `error` = "<file>: <JSON path> <problem>" and `rules` untouched on any problem.
bool LoadUpgradePanelRules(const std::filesystem::path& file,
                           std::vector<UpgradeTypeViewSettings>& rules, std::string& error);
// The same from parsed JSON; `error` = "<JSON path> <problem>".
bool ReadUpgradePanelRules(const nlohmann::json& root, std::vector<UpgradeTypeViewSettings>& rules,
                           std::string& error);

std::string_view ViewValueName(ViewValue value);
std::optional<ViewValue> ViewValueFromName(std::string_view name);
std::string_view ViewValueSignName(ViewValueSign sign);
std::optional<ViewValueSign> ViewValueSignFromName(std::string_view name);

}  // namespace tuft
