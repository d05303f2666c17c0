#include "field/GrassRegrowth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "field/Grass.h"

namespace tuft {
namespace {
Ref<GrassRegrowth> instance;
// World units a regrowing blade rises before its trigger is moved after it.
constexpr float kColliderFollowStep = 0.05f;
}  // namespace

GrassRegrowth* GrassRegrowth::Existing() { return instance.Get(); }

GrassRegrowth& GrassRegrowth::Instance() {
  if (GrassRegrowth* existing = instance.Get()) return *existing;
  GameObject* object = GameObject::Create("Grass Regrowth");
  object->SetFlags(HideFlags::HideInHierarchy);
  DontDestroyOnLoad(*object);
  return *object->AddComponent<GrassRegrowth>();
}

void GrassRegrowth::Awake() {
  if (!instance) instance = this;
}

// The loop is this object's task; it never ends while the object lives.
void GrassRegrowth::OnEnable() { StartCoroutine(Loop(this)); }

Routine GrassRegrowth::Loop(GrassRegrowth* self) {
  while (true) {
    self->StepAll();
    co_yield Wait::NextFrame();
  }
}

// A field holds one or two curves for thousands of blades.
const AnimationCurve* GrassRegrowth::SharedCurve(const AnimationCurve& curve) {
  for (const auto& known : curves_) {
    if (*known == curve) return known.get();
  }
  curves_.push_back(std::make_shared<const AnimationCurve>(curve));
  return curves_.back().get();
}

bool GrassRegrowth::Start(Grass& grass, float duration, Vector3 from, Vector3 to) {
  if (grass.regrowthSlot_ >= 0) Remove(grass);
  Slot slot;
  slot.grass = &grass;
  slot.transform = grass.grassTransform_;
  slot.curve = SharedCurve(grass.growCurve);
  slot.frame = Time::FrameCount();
  slot.duration = duration;
  slot.speedScale = grass.growSpeedScale_;
  slot.modelSize = grass.modelSize;
  slot.from = from;
  slot.to = to;
  if (!Step(slot, Time::DeltaTime())) return false;
  grass.regrowthSlot_ = static_cast<int>(active_.size());
  active_.push_back(slot);
  return true;
}

// A slot that a blade of another runner claims is not its own.
const GrassRegrowth::Slot* GrassRegrowth::SlotOf(const Grass& grass) const {
  const int slot = grass.regrowthSlot_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= active_.size()) return nullptr;
  const Slot& found = active_[static_cast<std::size_t>(slot)];
  return found.grass == &grass ? &found : nullptr;
}

void GrassRegrowth::Remove(Grass& grass) {
  if (SlotOf(grass)) Release(static_cast<std::size_t>(grass.regrowthSlot_));
}

void GrassRegrowth::Release(std::size_t index) {
  Slot& slot = active_[index];
  Grass& grass = *slot.grass;
  grass.growDelta_ = slot.timer / slot.duration;
  grass.regrowthSlot_ = -1;
  if (index + 1 != active_.size()) {
    slot = active_.back();
    slot.grass->regrowthSlot_ = static_cast<int>(index);
  }
  active_.pop_back();
}

float GrassRegrowth::GrowDeltaOf(const Grass& grass) const {
  const Slot* slot = SlotOf(grass);
  return slot ? slot->timer / slot->duration : grass.growDelta_;
}

void GrassRegrowth::SetSpeedScaleOf(const Grass& grass, float scale) {
  if (SlotOf(grass)) active_[static_cast<std::size_t>(grass.regrowthSlot_)].speedScale = scale;
}

// The trigger is static and follows the blade in steps of kColliderFollowStep, and exactly at
// both ends: a few dozen collider updates a regrowth instead of one a frame.
bool GrassRegrowth::Step(Slot& slot, float deltaTime) {
  if (!(slot.timer < slot.duration)) return false;
  slot.timer = std::min(slot.timer + deltaTime * slot.speedScale, slot.duration);
  const float factor = Mathf::Clamp01(slot.curve->Evaluate(slot.timer / slot.duration));
  if (factor != slot.shownFactor) {
    slot.shownFactor = factor;
    slot.transform->SetLocalPosition(Vector3::LerpUnclamped(slot.from, slot.to, factor));
  }
  const bool exact = slot.syncedFactor < 0 || slot.timer >= slot.duration;
  if (factor != slot.syncedFactor &&
      (exact || std::fabs(factor - slot.syncedFactor) * slot.modelSize >= kColliderFollowStep)) {
    slot.syncedFactor = factor;
    if (Collider* collider = slot.grass->collider_.Get()) collider->SyncTransform();
  }
  return true;
}

// A finished blade leaves its slot to the last one, which is stepped next.
void GrassRegrowth::StepAll() {
  const long long frame = Time::FrameCount();
  const float deltaTime = Time::DeltaTime();
  std::size_t i = 0;
  while (i < active_.size()) {
    Slot& slot = active_[i];
    if (slot.frame >= frame || Step(slot, deltaTime)) {
      ++i;
      continue;
    }
    Grass& grass = *slot.grass;
    Release(i);
    grass.regrowing_ = false;
  }
}

}  // namespace tuft
