#pragma once
// The flying money's designer values, read from data/boosters/flying_money.json. Every key is
// optional and keeps the pickup's default; what is present is checked:
//   "calculateSeconds"  seconds of drone income the pickup is worth, above 0
//   "defaultMoney"      the least it is worth, 0 or more
//   "rewardedMultiplier" above 0
//   "minTimeDelay", "maxTimeDelay"  seconds of game time between flights, above 0, max >= min
//   "showTime"          seconds of game time a flight lasts, above 0
//   "collectLocTerm"    the word for "{term}" in the captions
//   "simpleButtonTextFormat", "rewardButtonTextFormat"  composite formats with one amount {0}
#include <filesystem>
#include <string>

namespace tuft {

class FlyingMoney;

struct FlyingMoneySettings {
  static constexpr const char* kFile = "boosters/flying_money.json";

  float calculateSeconds = 30;
  float defaultMoney = 10;
  float rewardedMultiplier = 2;
  float minTimeDelay = 150, maxTimeDelay = 240;
  float showTime = 8;
  std::string collectLocTerm = "collect";
  std::string simpleButtonTextFormat = "{term}{nl}{0}";
  std::string rewardButtonTextFormat = "{term} x2{nl}{0}";

  // False with one line a problem in `error` ("file: $.path problem"); `out` is unchanged then.
  static bool Load(const std::filesystem::path& dataDir, FlyingMoneySettings& out,
                   std::string& error);
  void ApplyTo(FlyingMoney& money) const;
};

}  // namespace tuft
