#include "field/GrassRegrowth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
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
// Steps a deferred regrowth may take at most (at 60 frames a second, 18 minutes): a track that
// needs more is left to stepped blades, which fill it as they go.
constexpr std::size_t kMaxTrackSteps = std::size_t{1} << 16;

// The trigger is static and follows the blade in steps of kColliderFollowStep, and exactly at
// both ends: a few dozen collider updates a regrowth instead of one a frame.
bool NeedsSync(float factor, float synced, float timer, float duration, float modelSize) {
  return factor != synced &&
         (synced < 0 || timer >= duration ||
          std::fabs(factor - synced) * modelSize >= kColliderFollowStep);
}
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
  track.complete = false;
  track.endless = false;
  track.users = 1;
  track.deferredUsers = 0;
  track.timers.clear();
  track.factors.clear();
  track.plans.clear();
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
  if (grass.regrowthDeferred_) return nullptr;
  const int slot = grass.regrowthSlot_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= active_.size()) return nullptr;
  const Slot& found = active_[static_cast<std::size_t>(slot)];
  return found.grass == &grass ? &found : nullptr;
}

const GrassRegrowth::Deferred* GrassRegrowth::DeferredOf(const Grass& grass) const {
  if (!grass.regrowthDeferred_) return nullptr;
  const int id = grass.regrowthSlot_;
  if (id < 0 || static_cast<std::size_t>(id) >= deferred_.size()) return nullptr;
  const Deferred& found = deferred_[static_cast<std::size_t>(id)];
  return found.used && found.slot.grass == &grass ? &found : nullptr;
}

void GrassRegrowth::Remove(Grass& grass) {
  if (SlotOf(grass)) {
    Release(static_cast<std::size_t>(grass.regrowthSlot_));
  } else if (DeferredOf(grass)) {
    ReleaseDeferred(static_cast<std::uint32_t>(grass.regrowthSlot_));
  }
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
  if (const Slot* slot = SlotOf(grass)) return slot->timer / slot->duration;
  if (const Deferred* deferred = DeferredOf(grass)) {
    const Track& track = tracks_[static_cast<std::size_t>(deferred->slot.track)];
    return track.timers[StepOf(*deferred)] / deferred->slot.duration;
  }
  return grass.growDelta_;
}

// A deferred blade's course assumed its scale: with another it steps again.
void GrassRegrowth::SetSpeedScaleOf(const Grass& grass, float scale) {
  if (const Deferred* deferred = DeferredOf(grass)) {
    if (deferred->slot.speedScale == scale) return;
    Undefer(static_cast<std::uint32_t>(grass.regrowthSlot_), true, inPass_);
  }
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

bool GrassRegrowth::ParentPose::Compose(const Transform& of) {
  parent = nullptr;
  depth = 0;
  for (const Transform* t = &of; t; t = t->Parent()) {
    if (depth == kMaxDepth) return false;
    levels[depth++] = {t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
  }
  rotation = of.Rotation();
  lossyScale = of.LossyScale();
  parent = &of;
  return true;
}

Vector3 GrassRegrowth::ParentPose::TransformPoint(Vector3 local) const {
  for (int i = 0; i < depth; ++i) {
    const Level& level = levels[i];
    local = level.position + level.rotation * Vector3::Scale(level.scale, local);
  }
  return local;
}

// A deferred blade stands where its factor puts it in its parent's space, so its world pose is
// composed here as its transform would compose it (the same operations in the same order), from
// the parent it was deferred under: the blade's object and hierarchy are not walked.
void GrassRegrowth::MoveDeferredCollider(Deferred& deferred, float factor, ParentPose& pose) {
  Slot& slot = deferred.slot;
  const Transform& own = *slot.transform;
  Vector3 position = Vector3::LerpUnclamped(slot.from, slot.to, factor);
  Quaternion rotation = own.LocalRotation();
  Vector3 scale = own.LocalScale();
  if (const Transform* parent = deferred.parent) {
    if (pose.parent == parent || pose.Compose(*parent)) {
      position = pose.TransformPoint(position);
      rotation = pose.rotation * rotation;
      scale = Vector3::Scale(pose.lossyScale, scale);
    } else {
      position = parent->TransformPoint(position);
      rotation = parent->Rotation() * rotation;
      scale = Vector3::Scale(parent->LossyScale(), scale);
    }
  }
  slot.syncedFactor = factor;
  if (Collider::MoveRegistered(slot.collider, position, rotation, scale)) return;
  SyncCollider(slot, factor);
}

// Runs for every stepped blade every frame, so the usual case (the next entry of its track is
// there) stays in line and everything else is called out.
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
  if (NeedsSync(factor, slot.syncedFactor, slot.timer, slot.duration, slot.modelSize)) {
    SyncCollider(slot, factor);
  }
  return true;
}

// Every pass counts, one step for every deferred blade. A finished blade leaves its slot to the
// last one, which is stepped next; so does a blade that turns deferred.
void GrassRegrowth::StepAll() {
  const long long frame = Time::FrameCount();
  const float deltaTime = Time::DeltaTime();
  UndeferOffTrack(deltaTime);
  ++passes_;
  inPass_ = true;
  RunDueEvents();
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
    if (slot.frame >= frame) {
      ++i;
    } else if (Step(slot, deltaTime)) {
      if (MayDefer(slot, deltaTime)) {
        Defer(i);
      } else {
        ++i;
      }
    } else {
      Grass& grass = *slot.grass;
      Release(i);
      grass.EndRegrowing();
    }
  }
  inPass_ = false;
  lastDeltaTime_ = deltaTime;
}

void GrassRegrowth::OnDisable() {
  for (std::uint32_t id = 0; id < deferred_.size(); ++id) {
    if (deferred_[id].used) Undefer(id, true, false);
  }
}

// Only a frame time that held since the last pass defers: where it changes every frame (a
// window), blades would be turned back at once.
bool GrassRegrowth::MayDefer(const Slot& slot, float deltaTime) {
  if (!slot.mayDefer || slot.track < 0 || slot.trackStep < 1 || !(slot.timer < slot.duration) ||
      deltaTime != lastDeltaTime_) {
    return false;
  }
  Track& track = tracks_[static_cast<std::size_t>(slot.track)];
  if (track.deferredUsers > 0 && slot.speedScale != track.deferredScale) return false;
  return Complete(track);
}

// The same recurrence, in the same order, as the stepped blades' own steps.
bool GrassRegrowth::Complete(Track& track) {
  if (track.complete) return true;
  if (track.endless || !track.hasIncrement || track.timers.empty()) return false;
  while (track.timers.back() < track.duration) {
    const float timer = std::min(track.timers.back() + track.increment, track.duration);
    if (!(timer > track.timers.back()) || track.timers.size() >= kMaxTrackSteps) {
      track.endless = true;
      return false;
    }
    track.timers.push_back(timer);
    track.factors.push_back(Mathf::Clamp01(track.curve->Evaluate(timer / track.duration)));
  }
  track.complete = true;
  return true;
}

// A blade on the track from its first step moved its trigger at exactly these steps.
int GrassRegrowth::PlanFor(Track& track, float modelSize) {
  for (std::size_t i = 0; i < track.plans.size(); ++i) {
    if (track.plans[i].modelSize == modelSize) return static_cast<int>(i);
  }
  SyncPlan plan;
  plan.modelSize = modelSize;
  float synced = -1;
  for (std::size_t step = 0; step < track.timers.size(); ++step) {
    const float factor = track.factors[step];
    if (NeedsSync(factor, synced, track.timers[step], track.duration, modelSize)) {
      plan.steps.push_back(static_cast<std::uint32_t>(step));
      synced = factor;
    }
  }
  track.plans.push_back(std::move(plan));
  return static_cast<int>(track.plans.size() - 1);
}

void GrassRegrowth::Defer(std::size_t index) {
  std::uint32_t id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<std::uint32_t>(deferred_.size());
    deferred_.emplace_back();
  }
  Deferred& deferred = deferred_[id];
  deferred.slot = active_[index];
  deferred.used = true;
  ++deferredCount_;
  Slot& slot = deferred.slot;
  Track& track = tracks_[static_cast<std::size_t>(slot.track)];
  if (track.deferredUsers++ == 0) track.deferredScale = slot.speedScale;
  deferred.base = passes_ - slot.trackStep;
  deferred.plan = PlanFor(track, slot.modelSize);
  const std::vector<std::uint32_t>& steps = track.plans[static_cast<std::size_t>(deferred.plan)].steps;
  deferred.nextSync = static_cast<std::uint32_t>(
      std::upper_bound(steps.begin(), steps.end(), static_cast<std::uint32_t>(slot.trackStep)) -
      steps.begin());
  slot.grass->regrowthSlot_ = static_cast<int>(id);
  slot.grass->regrowthDeferred_ = true;
  deferred.parent = slot.transform->Parent();
  slot.transform->DeferLocalPosition(*this, id);
  Schedule(id);

  if (index + 1 != active_.size()) {
    active_[index] = active_.back();
    active_[index].grass->regrowthSlot_ = static_cast<int>(index);
  }
  active_.pop_back();
}

std::size_t GrassRegrowth::StepOf(const Deferred& deferred) const {
  const Track& track = tracks_[static_cast<std::size_t>(deferred.slot.track)];
  const auto step = static_cast<std::size_t>(passes_ - deferred.base);
  return std::min(step, track.timers.size() - 1);
}

// The next event is the next move of the trigger, or the step after the last, which ends it.
void GrassRegrowth::Schedule(std::uint32_t id) {
  const Deferred& deferred = deferred_[id];
  const Track& track = tracks_[static_cast<std::size_t>(deferred.slot.track)];
  const std::vector<std::uint32_t>& steps = track.plans[static_cast<std::size_t>(deferred.plan)].steps;
  const std::size_t step =
      deferred.nextSync < steps.size() ? steps[deferred.nextSync] : track.timers.size();
  const long long pass = deferred.base + static_cast<long long>(step);
  if (pass - passes_ >= static_cast<long long>(buckets_.size())) GrowBuckets(pass - passes_);
  buckets_[static_cast<std::size_t>(pass) & (buckets_.size() - 1)].push_back(
      {pass, id, deferred.generation});
}

void GrassRegrowth::GrowBuckets(long long ahead) {
  std::size_t size = std::max<std::size_t>(buckets_.size(), 64);
  while (static_cast<long long>(size) <= ahead) size *= 2;
  std::vector<std::vector<Event>> old(size);
  old.swap(buckets_);
  for (const std::vector<Event>& bucket : old) {
    for (const Event& event : bucket) {
      buckets_[static_cast<std::size_t>(event.pass) & (size - 1)].push_back(event);
    }
  }
}

void GrassRegrowth::RunDueEvents() {
  if (buckets_.empty()) return;
  // Nothing in the loop moves a parent but a blade's end of growth, which may run game code.
  ParentPose pose;
  due_.swap(buckets_[static_cast<std::size_t>(passes_) & (buckets_.size() - 1)]);
  for (std::size_t i = 0; i < due_.size(); ++i) {
    // The due blades lie apart and their transforms elsewhere again: fetch an entry some events
    // ahead, and the transform of one nearer, whose entry is in by now.
    if (i + 2 * kPrefetchAhead < due_.size()) {
      __builtin_prefetch(&deferred_[due_[i + 2 * kPrefetchAhead].id]);
    }
    if (i + kPrefetchAhead < due_.size()) {
      const auto* ahead =
          reinterpret_cast<const char*>(deferred_[due_[i + kPrefetchAhead].id].slot.transform);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    const Event& event = due_[i];
    Deferred& deferred = deferred_[event.id];
    if (!deferred.used || deferred.generation != event.generation) continue;
    Slot& slot = deferred.slot;
    const Track& track = tracks_[static_cast<std::size_t>(slot.track)];
    const auto step = static_cast<std::size_t>(passes_ - deferred.base);
    if (step >= track.timers.size()) {
      Grass& grass = *slot.grass;
      ReleaseDeferred(event.id);
      grass.EndRegrowing();
      pose.parent = nullptr;
      continue;
    }
    MoveDeferredCollider(deferred, track.factors[step], pose);
    ++deferred.nextSync;
    Schedule(event.id);
  }
  due_.clear();
}

void GrassRegrowth::UndeferOffTrack(float deltaTime) {
  bool any = false;
  for (Track& track : tracks_) {
    any = any || (track.deferredUsers > 0 && !(deltaTime * track.deferredScale == track.increment));
  }
  if (!any) return;
  for (std::uint32_t id = 0; id < deferred_.size(); ++id) {
    const Deferred& deferred = deferred_[id];
    if (!deferred.used) continue;
    const Track& track = tracks_[static_cast<std::size_t>(deferred.slot.track)];
    if (!(deltaTime * track.deferredScale == track.increment)) Undefer(id, true, false);
  }
}

// The slot as its own steps would have left it: timer, placed factor and trigger at its step.
void GrassRegrowth::Undefer(std::uint32_t id, bool mayDeferAgain, bool skipThisPass) {
  Deferred& deferred = deferred_[id];
  Slot slot = deferred.slot;
  Track& track = tracks_[static_cast<std::size_t>(slot.track)];
  const std::size_t step = StepOf(deferred);
  const std::vector<std::uint32_t>& steps = track.plans[static_cast<std::size_t>(deferred.plan)].steps;
  slot.trackStep = static_cast<int>(step);
  slot.timer = track.timers[step];
  slot.shownFactor = track.factors[step];
  slot.syncedFactor = track.factors[steps[deferred.nextSync - 1]];
  slot.mayDefer = mayDeferAgain;
  if (skipThisPass) slot.frame = Time::FrameCount();
  slot.transform->EndDeferredLocalPosition();
  --track.deferredUsers;
  FreeDeferred(id);
  slot.grass->regrowthSlot_ = static_cast<int>(active_.size());
  slot.grass->regrowthDeferred_ = false;
  active_.push_back(slot);
}

void GrassRegrowth::ReleaseDeferred(std::uint32_t id) {
  Deferred& deferred = deferred_[id];
  Slot& slot = deferred.slot;
  Track& track = tracks_[static_cast<std::size_t>(slot.track)];
  Grass& grass = *slot.grass;
  grass.growDelta_ = track.timers[StepOf(deferred)] / slot.duration;
  slot.transform->EndDeferredLocalPosition();
  --track.deferredUsers;
  LeaveTrack(slot);
  FreeDeferred(id);
  grass.regrowthSlot_ = -1;
  grass.regrowthDeferred_ = false;
}

void GrassRegrowth::FreeDeferred(std::uint32_t id) {
  Deferred& deferred = deferred_[id];
  deferred.used = false;
  ++deferred.generation;
  --deferredCount_;
  freeIds_.push_back(id);
}

Vector3 GrassRegrowth::DeferredLocalPosition(std::uint32_t key) const {
  const Deferred& deferred = deferred_[key];
  const Track& track = tracks_[static_cast<std::size_t>(deferred.slot.track)];
  return Vector3::LerpUnclamped(deferred.slot.from, deferred.slot.to,
                                track.factors[StepOf(deferred)]);
}

// The written position holds until the blade's factor next changes, as over a stepped blade.
void GrassRegrowth::DeferralOverridden(std::uint32_t key) { Undefer(key, false, inPass_); }

TUFT_FIELDS(GrassRegrowth, Component) {}

}  // namespace tuft
