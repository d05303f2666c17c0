#pragma once
// Decides when and which bonus drops. Each kind has its own schedule: once its stage is reached it
// becomes due a random pause after the last drop, and the first cut after any kind is due drops
// one of the due kinds at the cut blade; then every eligible kind is rescheduled, so kinds never
// queue. The pickups are launched from the blade with an upward and a random sideways push and
// live under this object, each named after its kind and a running number ("BombBonus 3").
//
// Hooks: none of its own; the game controller sets stageNumber and calls CalculateNextDrop at
// start, and Trigger after every cut.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldIo.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class Bonus;

class BonusesController final : public Component {
  TUFT_COMPONENT(BonusesController)
 public:
  // One bonus kind; in a scene file {"prefab": {"template": "BombBonus"}, "minTimeDelay": 20,
  // "maxTimeDelay": 40, "requiredStage": 0} (delays above 0, the maximum not below the minimum).
  struct BonusSettings {
    Ref<Bonus> prefab;          // the pickup template
    float minTimeDelay = 1.0f;  // seconds of game time before the kind is due, at least
    float maxTimeDelay = 2.0f;  // ... and at most
    std::int32_t requiredStage = 0;
    float nextDrop = -1.0f;     // game seconds when the kind is due; <= 0: never
  };

  BonusesController() { UseFrameHooks(0); }
  BonusesController(const BonusesController& other)
      : Component(other), prefabs(other.prefabs), spawnOffset(other.spawnOffset),
        upPower(other.upPower), sidePower(other.sidePower), stageNumber(other.stageNumber) {}

  // Raised for every dropped pickup, once it is placed and launched.
  Event<Bonus&> BonusSpawned;

  // ---- Designer data.
  std::vector<BonusSettings> prefabs;
  Vector3 spawnOffset;      // added to the blade's grown position, world units
  float upPower = 5.0f;     // world units per second
  float sidePower = 1.0f;   // world units per second
  std::int32_t stageNumber = -1;

  // Sets stageNumber and schedules the kinds.
  void Init(std::int32_t stage);
  // Gives every kind of the stage a new time; the others keep theirs.
  void CalculateNextDrop();
  // A blade was cut at `position`: drops one due kind, if any, and reschedules.
  void Trigger(Vector3 position);
  // Drops one pickup of the kind; nothing when the kind has no template.
  Bonus* Spawn(const BonusSettings& settings, Vector3 position, float up, float side);


 private:
  int spawned_ = 0;
};

void WriteField(const BonusesController::BonusSettings& value, nlohmann::json& out,
                const FieldWriter& writer);
bool ReadField(const nlohmann::json& in, BonusesController::BonusSettings& value,
               FieldReader& reader);
void RemapField(BonusesController::BonusSettings& value, const CloneMap& map);

}  // namespace tuft
