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
// Kinds of regrowth followed at once; a frame time that changes every frame makes a new kind at
// every cut, and those leave their tracks at their second step.
constexpr std::size_t kMaxTracks = 16;
// Slots ahead whose transforms are fetched while the current one is stepped.
constexpr std::size_t kPrefetchAhead = 8;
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

int GrassRegrowth::TrackFor(const AnimationCurve* curve, float duration, float firstIncrement) {
  int idle = -1;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& track = tracks_[i];
    if (track.curve == curve && track.duration == duration &&
        track.firstIncrement == firstIncrement) {
      ++track.users;
      return static_cast<int>(i);
    }
    if (track.users == 0 && idle < 0) idle = static_cast<int>(i);
  }
  if (idle < 0) {
    if (tracks_.size() >= kMaxTracks) return -1;
    idle = static_cast<int>(tracks_.size());
    tracks_.emplace_back();
  }
  Track& track = tracks_[static_cast<std::size_t>(idle)];
  track.curve = curve;
  track.duration = duration;
  track.firstIncrement = firstIncrement;
  track.hasIncrement = false;
  track.users = 1;
  track.timers.clear();
  track.factors.clear();
  return idle;
}

bool GrassRegrowth::StaysOnTrack(const Slot& slot, float increment) {
  if (slot.track < 0) return false;
  Track& track = tracks_[static_cast<std::size_t>(slot.track)];
  if (slot.trackStep < 0) return increment == track.firstIncrement;
  if (!track.hasIncrement) {
    track.increment = increment;
    track.hasIncrement = true;
  }
  return increment == track.increment;
}

void GrassRegrowth::LeaveTrack(Slot& slot) {
  if (slot.track < 0) return;
  --tracks_[static_cast<std::size_t>(slot.track)].users;
  slot.track = -1;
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
  const float deltaTime = Time::DeltaTime();
  slot.track = TrackFor(slot.curve, duration, deltaTime * slot.speedScale);
  if (!Step(slot, deltaTime)) {
    LeaveTrack(slot);
    return false;
  }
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
  LeaveTrack(slot);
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

float GrassRegrowth::Advance(Slot& slot, float increment) {
  if (StaysOnTrack(slot, increment)) {
    Track& track = tracks_[static_cast<std::size_t>(slot.track)];
    const auto next = static_cast<std::size_t>(slot.trackStep + 1);
    if (next == track.timers.size()) {
      const float timer = std::min(slot.timer + increment, slot.duration);
      track.timers.push_back(timer);
      track.factors.push_back(Mathf::Clamp01(slot.curve->Evaluate(timer / slot.duration)));
    }
    slot.trackStep = static_cast<int>(next);
    slot.timer = track.timers[next];
    return track.factors[next];
  }
  LeaveTrack(slot);
  slot.timer = std::min(slot.timer + increment, slot.duration);
  return Mathf::Clamp01(slot.curve->Evaluate(slot.timer / slot.duration));
}

void GrassRegrowth::SyncCollider(Slot& slot, float factor) {
  slot.syncedFactor = factor;
  if (Collider::SyncRegistered(slot.collider)) return;
  // Registered otherwise by now (rebuilt, disabled or gone): the blade's own reference decides.
  if (Collider* collider = slot.grass->collider_.Get()) {
    collider->SyncTransform();
    slot.collider = collider->CurrentRegistration();
  }
}

// Runs for every regrowing blade every frame, so the usual case (the next entry of its track is
// there) stays in line and everything else is called out.
// The trigger is static and follows the blade in steps of kColliderFollowStep, and exactly at
// both ends: a few dozen collider updates a regrowth instead of one a frame.
bool GrassRegrowth::Step(Slot& slot, float deltaTime) {
  if (!(slot.timer < slot.duration)) return false;
  const float increment = deltaTime * slot.speedScale;
  float factor;
  const auto next = static_cast<std::size_t>(slot.trackStep + 1);
  const Track* track = slot.track >= 0 ? &tracks_[static_cast<std::size_t>(slot.track)] : nullptr;
  // Equal timers, increments and durations give equal next timers: the track's entry is the
  // value this blade would compute. An entry past the first exists only once the track's
  // increment is known.
  if (track && next > 0 && next < track->timers.size() && increment == track->increment) {
    slot.trackStep = static_cast<int>(next);
    slot.timer = track->timers[next];
    factor = track->factors[next];
  } else {
    factor = Advance(slot, increment);
  }
  if (factor != slot.shownFactor) {
    slot.shownFactor = factor;
    slot.transform->SetLocalPosition(Vector3::LerpUnclamped(slot.from, slot.to, factor));
  }
  if (factor != slot.syncedFactor &&
      (slot.syncedFactor < 0 || slot.timer >= slot.duration ||
       std::fabs(factor - slot.syncedFactor) * slot.modelSize >= kColliderFollowStep)) {
    SyncCollider(slot, factor);
  }
  return true;
}

// A finished blade leaves its slot to the last one, which is stepped next.
void GrassRegrowth::StepAll() {
  const long long frame = Time::FrameCount();
  const float deltaTime = Time::DeltaTime();
  std::size_t i = 0;
  while (i < active_.size()) {
    // The blades' transforms lie all over the heap and nearly every step moves one: ask for a
    // transform a few slots ahead, so its line is in when its step comes.
    if (i + kPrefetchAhead < active_.size()) {
      const auto* ahead = reinterpret_cast<const char*>(active_[i + kPrefetchAhead].transform);
      __builtin_prefetch(ahead, 1);
      __builtin_prefetch(ahead + 64, 1);
    }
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
