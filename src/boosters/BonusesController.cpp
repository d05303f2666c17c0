#include "boosters/BonusesController.h"

#include <cmath>
#include <numbers>
#include <string>

#include "audio/SoundsController.h"
#include "boosters/Bonus.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace tuft {

void BonusesController::Init(std::int32_t stage) {
  stageNumber = stage;
  CalculateNextDrop();
}

void BonusesController::CalculateNextDrop() {
  const auto now = static_cast<float>(Time::TimeSinceStart());
  for (BonusSettings& kind : prefabs) {
    if (kind.requiredStage > stageNumber) continue;
    const float r = Random::Shared().Value();
    kind.nextDrop = now + kind.minTimeDelay + r * (kind.maxTimeDelay - kind.minTimeDelay);
  }
}

void BonusesController::Trigger(Vector3 position) {
  const auto now = static_cast<float>(Time::TimeSinceStart());
  std::vector<const BonusSettings*> due;
  for (const BonusSettings& kind : prefabs) {
    if (kind.nextDrop > 0 && kind.nextDrop <= now) due.push_back(&kind);
  }
  if (due.empty()) return;
  const BonusSettings& chosen =
      *due[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(due.size())))];
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(SoundType::SpawnBonus);
  Spawn(chosen, position, upPower, sidePower);
  CalculateNextDrop();
}

Bonus* BonusesController::Spawn(const BonusSettings& settings, Vector3 position, float up,
                                float side) {
  if (prefabs.empty() && stageNumber == -1) return nullptr;
  const Bonus* prefab = settings.prefab.Get();
  if (!prefab) return nullptr;
  GameObject* copy = Instantiate(prefab->gameObject(), &transform());
  // Its kind and a number of its own, so that a script can name one pickup among several.
  copy->SetName(prefab->gameObject().Name() + " " + std::to_string(++spawned_));
  const float theta = Random::Shared().Value() * 2 * std::numbers::pi_v<float>;
  const Vector3 launch =
      Vector3{std::cos(theta), 0, std::sin(theta)} * side + Vector3{0, 1, 0} * up;
  copy->transform().SetPosition(position + spawnOffset);
  copy->SetActive(true);
  auto* bonus = copy->GetComponent<Bonus>();
  if (!bonus) return nullptr;
  if (Rigidbody* body = bonus->RB()) {
    body->SetVelocity(launch);
    // A spin about a random level axis, so that the pickup tumbles as it lands.
    body->SetAngularVelocity(Vector3{std::sin(theta), 0, -std::cos(theta)} * (side + up));
  }
  BonusSpawned.Invoke(*bonus);
  return bonus;
}


// The kinds are a list of settings, which scene files do not carry yet: the bonus data sets them.
TUFT_FIELDS(BonusesController, Component) {
  fields.Field("spawnOffset", &BonusesController::spawnOffset).Unit("world units");
  fields.Field("upPower", &BonusesController::upPower).Unit("world units per second").Min(0);
  fields.Field("sidePower", &BonusesController::sidePower).Unit("world units per second").Min(0);
  fields.Field("stageNumber", &BonusesController::stageNumber);
}

}  // namespace tuft
