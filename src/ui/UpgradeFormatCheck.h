#pragma once
// The upgrade buttons fill one amount into each of their formats (level, price, description). A
// format with "{5}" or a lone "{" would only show in play, as an error at every refresh; this
// check finds it at start, in every loaded language.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/UpgradeData.h"

namespace tuft {

// One line per bad format: "<languageFile>: $.<term> <problem> (the priceFormat of Drone1)" for
// a translation, or "<upgradesFile>: ..." for a format the table does not translate.
std::vector<std::string> CheckUpgradeFormats(
    const std::vector<std::shared_ptr<UpgradeData>>& upgrades,
    const std::filesystem::path& upgradesFile, const std::filesystem::path& localizationFolder);

}  // namespace tuft
