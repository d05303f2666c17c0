#pragma once
// The object trees of the bonus pickups and their effects, built from the designer's data as
// templates (objects of no loaded scene that Instantiate clones):
//   pickup "<name>": a ball on the layer "Bonus" (a sphere collider and a body that falls, rolls
//     and bounces off the ground and walls) drawn as a tumbling tile with a mark;
//   effect "<name>Effect": its growing parts on the layer "BusterEffects", each a trigger with a
//     kinematic body (so that the static blades feel it), drawn as it grows: a translucent disc
//     with a rim for a sphere, a filled bar for a bar or line; its particle systems as children.
// A particle template that cannot be read leaves the effect without it, with one logged line.
#include <filesystem>
#include <map>
#include <string>

#include "boosters/BonusData.h"
#include "engine/core/Object.h"

namespace tuft {

class Bonus;
class BonusEffect;

class BonusTemplates {
 public:
  static constexpr const char* kPickupLayer = "Bonus";
  static constexpr const char* kEffectLayer = "BusterEffects";
  static constexpr int kPickupOrder = 12;  // over the blades and saws
  static constexpr int kEffectOrder = 15;  // over the pickups, under the walls

  // `particleFolder` holds "<particle template>.json" files.
  static Bonus* BuildPickup(const BonusTemplateData& data,
                            const std::filesystem::path& particleFolder);
  static BonusEffect* BuildEffect(const std::string& name, const BonusEffectData& data,
                                  const std::filesystem::path& particleFolder);
};

}  // namespace tuft
