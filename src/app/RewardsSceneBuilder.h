#pragma once
// The rewards part of the scene "Game", from data/boosters/: the grow booster's round button at
// the left edge of the HUD (it slides in from off-screen; idle face with a fill that darkens as
// its show time runs down, active face with the mm:ss countdown), its choice window
// "GrowBusterWindow" and the rain over the field; the bonus drops ("Bonuses", with the pickup and
// effect templates); the flying money that crosses the upper field ("FlyingMoney", its flight
// played by its animator) with its window "FlyingMoneyWindow". Builds after the progress part
// (it uses its "Hud Canvas") and before the economy part, which links the game controller to the
// booster and the bonus drops.
//
// A data file with a problem leaves its piece out (one logged line a problem) and the game goes
// on without it; `tuftmire check-data` reports the same lines as failures.
#include <filesystem>
#include <optional>
#include <string>

#include "boosters/BonusData.h"
#include "boosters/FlyingMoneySettings.h"
#include "boosters/GrowBusterSettings.h"

namespace tuft {

class GameController;
class Scene;

class RewardsSceneBuilder {
 public:
  static constexpr const char* kGrowBusterName = "GrowBuster";
  static constexpr const char* kGrowWindowName = "GrowBusterWindow";
  static constexpr const char* kBonusesName = "Bonuses";
  static constexpr const char* kFlyingMoneyName = "FlyingMoney";
  static constexpr const char* kFlyingWindowName = "FlyingMoneyWindow";

  // Reads the three files; false with one line a problem in `error` when any has a problem. The
  // pieces that read soundly are built all the same.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  void Build(Scene& scene) const;
  // The flying money pays through the controller, which is built after this part.
  static void LinkController(GameController& controller);

 private:
  std::filesystem::path particleFolder_;
  std::optional<GrowBusterSettings> grow_;
  std::optional<FlyingMoneySettings> flying_;
  BonusData bonuses_;
};

}  // namespace tuft
