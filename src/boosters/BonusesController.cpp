/*
 * Drops bonus pickups on a random schedule and reads and writes that schedule's settings. Init
 * stores the stage and has CalculateNextDrop give each eligible kind a due time; Trigger compares
 * those times with the clock, passes one due kind to Spawn and then schedules again. The state
 * that links these steps is nextDrop in each entry of prefabs. The second half turns one kind into
 * JSON and back, checks it, and lists the component's fields.
 */
#include "boosters/BonusesController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <string_view>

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
    // A skipped kind keeps its nextDrop, which starts at -1 and means never. While stageNumber is
    // still -1, even kinds with requiredStage 0 are skipped.
    if (kind.requiredStage > stageNumber) continue;
    const float r = Random::Shared().Value();
    // Picks a point between the two delays: at 100 seconds, with delays of 20 and 40 and r = 0.25,
    // the kind is due at 125.
    kind.nextDrop = now + kind.minTimeDelay + r * (kind.maxTimeDelay - kind.minTimeDelay);
  }
}

void BonusesController::Trigger(Vector3 position) {
  const auto now = static_cast<float>(Time::TimeSinceStart());
  // Holds pointers into prefabs, so that list must not change until Spawn has read the chosen
  // entry.
  std::vector<const BonusSettings*> due;
  for (const BonusSettings& kind : prefabs) {
    // The first test is needed because an unscheduled -1 would otherwise count as long overdue.
    if (kind.nextDrop > 0 && kind.nextDrop <= now) due.push_back(&kind);
  }
  if (due.empty()) return;
  // The draw uses only the number of due kinds; how long each has been waiting gives it no
  // advantage.
  const BonusSettings& chosen =
      *due[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(due.size())))];
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(SoundType::SpawnBonus);
  Spawn(chosen, position, upPower, sidePower);
  // Runs even if Spawn returned null, so a kind without a template still uses up the turn. Due
  // kinds that were not chosen get a new pause too.
  CalculateNextDrop();
}

// Does not look at the schedule or the stage of the kind, so it can also be called directly with
// any settings. Returns null if nothing could be dropped.
Bonus* BonusesController::Spawn(const BonusSettings& settings, Vector3 position, float up,
                                float side) {
  // Refuses only when the controller has neither kinds nor a stage; one of the two is enough to go
  // on.
  if (prefabs.empty() && stageNumber == -1) return nullptr;
  const Bonus* prefab = settings.prefab.Get();
  if (!prefab) return nullptr;
  GameObject* copy = Instantiate(prefab->gameObject(), &transform());
  // Its kind and a number of its own, so that a script can name one pickup among several.
  copy->SetName(prefab->gameObject().Name() + " " + std::to_string(++spawned_));
  const float theta = Random::Shared().Value() * 2 * std::numbers::pi_v<float>;
  // The sideways part is a unit direction times `side`, so its speed is the same for every angle.
  // With side 1 and up 5 the launch speed is the root of 26, about 5.1.
  const Vector3 launch =
      Vector3{std::cos(theta), 0, std::sin(theta)} * side + Vector3{0, 1, 0} * up;
  // Placed before it is switched on, so that it does not become active at the template's position.
  copy->transform().SetPosition(position + spawnOffset);
  copy->SetActive(true);
  auto* bonus = copy->GetComponent<Bonus>();
  if (!bonus) return nullptr;
  if (Rigidbody* body = bonus->RB()) {
    // The same angle serves push and spin: the spin axis is at right angles to the sideways
    // direction, and its size is side + up, 6 for a push of 1 and 5.
    body->SetVelocity(launch);
    // A spin about a random level axis, so that the pickup tumbles as it lands.
    body->SetAngularVelocity(Vector3{std::sin(theta), 0, -std::cos(theta)} * (side + up));
  }
  BonusSpawned.Invoke(*bonus);
  return bonus;
}


// The kinds are a list of settings, which scene files do not carry yet: the bonus data sets them.
namespace {

constexpr std::int32_t kMaxStage = 1000;
// Used only for the message about an unknown key. A new key needs an entry here, a branch in
// ReadField and a line in WriteField.
constexpr std::string_view kKindKeys[] = {"prefab", "minTimeDelay", "maxTimeDelay",
                                          "requiredStage"};

// Reads into a copy, so a bad delay leaves `value` as it was.
bool ReadDelay(const nlohmann::json& in, float& value, FieldReader& reader) {
  float read = value;
  if (!FieldCodec::Read(in, read, reader)) return false;
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(read > 0)) {
    reader.Error("must be above 0 seconds");
    return false;
  }
  value = read;
  return true;
}

}  // namespace

// nextDrop is left out: it belongs to the running game and is worked out again by
// CalculateNextDrop.
void WriteField(const BonusesController::BonusSettings& value, nlohmann::json& out,
                const FieldWriter& writer) {
  out = nlohmann::json::object();
  fields_detail::WriteValue(value.prefab, out["prefab"], writer);
  FieldCodec::Write(value.minTimeDelay, out["minTimeDelay"]);
  FieldCodec::Write(value.maxTimeDelay, out["maxTimeDelay"]);
  FieldCodec::Write(value.requiredStage, out["requiredStage"]);
}

// Carries on after a bad key, so one pass reports every problem it meets. On false, `value` may
// already hold the keys that were good; a delay or stage that is absent keeps its earlier value.
bool ReadField(const nlohmann::json& in, BonusesController::BonusSettings& value,
               FieldReader& reader) {
  if (!in.is_object()) {
    reader.Error("expected a bonus kind {\"prefab\": {\"template\": \"Name\"}, \"minTimeDelay\", "
                 "\"maxTimeDelay\", \"requiredStage\"}, found " + FieldCodec::Describe(in));
    return false;
  }
  bool ok = true;
  for (const auto& [key, item] : in.items()) {
    auto scope = reader.Key(key);
    if (key == "prefab") {
      // The read stands before `&& ok` on purpose: the other way round, an earlier failure would
      // skip it and hide its problems.
      ok = fields_detail::ReadValue(item, value.prefab, reader) && ok;
    } else if (key == "minTimeDelay") {
      ok = ReadDelay(item, value.minTimeDelay, reader) && ok;
    } else if (key == "maxTimeDelay") {
      ok = ReadDelay(item, value.maxTimeDelay, reader) && ok;
    } else if (key == "requiredStage") {
      std::int32_t stage = value.requiredStage;
      if (FieldCodec::Read(item, stage, reader) &&
          FieldCodec::CheckRange(stage, 0, kMaxStage, reader)) {
        value.requiredStage = stage;
      } else {
        ok = false;
      }
    } else {
      std::string known;
      for (std::string_view name : kKindKeys) {
        known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
      }
      reader.Error("is not a key of a bonus kind; it has " + known);
      ok = false;
    }
  }
  if (!in.contains("prefab")) {
    reader.Error("has no \"prefab\": every kind names the pickup template it drops");
    ok = false;
  }
  // Checked after the loop because the maximum may be read before the minimum, and only if all is
  // well so far, to avoid a second message caused by a bad value. A missing delay counts with its
  // default: a maximum of 0.5 alone fails against the minimum of 1.
  if (ok && value.maxTimeDelay < value.minTimeDelay) {
    auto scope = reader.Key("maxTimeDelay");
    reader.Error("must not be below its minTimeDelay");
    ok = false;
  }
  return ok;
}

// The prefab is the only reference in a kind, so it is all that needs mapping when the owner is
// cloned.
void RemapField(BonusesController::BonusSettings& value, const CloneMap& map) {
  value.prefab = map.Map(value.prefab);
}

// The running number spawned_ is not a field, and stageNumber has no lower bound because -1 stands
// for no stage yet.
TUFT_FIELDS(BonusesController, Component) {
  fields.Field("prefabs", &BonusesController::prefabs);
  fields.Field("spawnOffset", &BonusesController::spawnOffset).Unit("world units");
  fields.Field("upPower", &BonusesController::upPower).Unit("world units per second").Min(0);
  fields.Field("sidePower", &BonusesController::sidePower).Unit("world units per second").Min(0);
  fields.Field("stageNumber", &BonusesController::stageNumber);
}

}  // namespace tuft
