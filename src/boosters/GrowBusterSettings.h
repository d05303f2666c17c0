#pragma once
// The grow booster's designer values, read from data/boosters/grow_booster.json. Every key is
// optional and keeps the booster's default; what is present is checked:
//   "minDelay", "maxDelay"    seconds of game time before the button shows, above 0, max >= min
//   "showTime"                seconds of game time the button stays shown, above 0
//   "useMultiplier"           true: the advertisement buys a higher multiplier, else more time
//   "defaultMultiplier", "normalMultiplier", "rewardMultiplier"   above 0
//   "normalTimeAction", "rewardTimeAction"                        seconds of wall time, above 0
//   "xHide", "xShow"          anchored x of the button, UI units
#include <filesystem>
#include <string>

namespace tuft {

class GrowBuster;

struct GrowBusterSettings {
  static constexpr const char* kFile = "boosters/grow_booster.json";

  float minDelay = 120, maxDelay = 240;
  float showTime = 20;
  bool useMultiplier = false;
  float defaultMultiplier = 1, normalMultiplier = 2, rewardMultiplier = 3;
  float normalTimeAction = 60, rewardTimeAction = 120;
  float xHide = -240, xShow = 24;

  // False with one line a problem in `error` ("file: $.path problem"); `out` is unchanged then.
  static bool Load(const std::filesystem::path& dataDir, GrowBusterSettings& out,
                   std::string& error);
  void ApplyTo(GrowBuster& booster) const;
};

}  // namespace tuft
