#pragma once
// The rewards part of the scene "Game". The scene file holds the grow booster's round button at
// the left edge of the HUD ("Hud Canvas/GrowBuster": idle face with a fill that darkens as its
// show time runs down, active face with the mm:ss countdown) and the flying money that crosses
// the upper field ("Hud Canvas/FlyingMoney", its flight in data/animations/flying_money.json).
// The rain over the field ("Rain/Rain") and the bonus drops ("Bonuses", whose kinds name the
// pickup templates of data/templates/) are scene objects of their own. This part gives the booster
// and the flying money their tuned values from data/boosters/ and their choice windows
// ("GrowBusterWindow", "FlyingMoneyWindow", cloned from the reward window template). Builds after
// the scene file and the progress part, and before the economy part, which links the game
// controller to the flying money.
//
// A data file with a problem leaves its piece out (one logged line a problem) and the game goes
// on without it; `tuftmire check-data` reports the same lines as failures.
#include <filesystem>
#include <optional>
#include <string>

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

  // Reads the two files; false with one line a problem in `error` when any has a problem. The
  // pieces that read soundly are built all the same.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  void Build(Scene& scene) const;
  // The flying money pays through the controller, which is built after this part.
  static void LinkController(GameController& controller);

 private:
  std::optional<GrowBusterSettings> grow_;
  std::optional<FlyingMoneySettings> flying_;
};

}  // namespace tuft
