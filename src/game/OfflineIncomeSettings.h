#pragma once
// The offline income's designer settings as data: the minimum and maximum durations in seconds,
// the advertised multiplier and the captions ({"minTimeForOfflineIncome",
// "maxTimeForOfflineIncome", "rewardedOfflineIncomeMultiplier", "collectFormat",
// "simpleButtonFormat", "rewardButtonFormat"}). Every field is optional; an absent one keeps the
// controller's default. The same file says whether the game controller pays the full rate
// ("fullOfflineIncome": true) or the share the OfflineIncome upgrade sells (false).
#include <filesystem>
#include <string>
#include <string_view>

namespace tuft {

class OfflineIncomeController;

class OfflineIncomeSettings {
 public:
  // On failure nothing is applied and `error` holds "<source>: <JSON path> <problem>".
  static bool Apply(OfflineIncomeController& offline, std::string_view json,
                    std::string_view source, std::string& error);
  // "fullOfflineIncome" of the file, kept as it is when absent; false with `error` on a bad file.
  static bool ReadFullOfflineIncome(std::string_view json, std::string_view source,
                                    bool& fullOfflineIncome, std::string& error);
  static bool ApplyFile(OfflineIncomeController& offline, const std::filesystem::path& file,
                        std::string& error);
};

}  // namespace tuft
