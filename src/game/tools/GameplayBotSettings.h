#pragma once
// The bot's designer settings as data (data/balance/bot.json): {"botActive", "showMPS",
// "grabStatistic", "cutInSecond" (finger cuts per second of game time, 0 to 1000), "timeScale"
// (game speed, above 0 up to 100), "avoidUpgrade" (upgrade names the bot never buys)}. Every
// field is optional; an absent one keeps the bot's default.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/UpgradeType.h"

namespace tuft {

class GameplayBot;

struct GameplayBotSettings {
  static constexpr const char* kFile = "balance/bot.json";  // under the data folder

  bool botActive = true;
  bool showMPS = true;
  bool grabStatistic = true;
  float cutInSecond = 20;
  float timeScale = 1;
  std::vector<UpgradeType> avoidUpgrade;

  // Nothing on failure, with every problem in `error`, one "<source>: <JSON path> <problem>" a
  // line.
  static std::optional<GameplayBotSettings> Parse(std::string_view json, std::string_view source,
                                                  std::string& error);
  static std::optional<GameplayBotSettings> LoadFile(const std::filesystem::path& file,
                                                     std::string& error);
  void ApplyTo(GameplayBot& bot) const;
};

}  // namespace tuft
