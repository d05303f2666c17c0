#pragma once
// Runs the regrowth steps of every regrowing blade of the current engine, once a frame in the
// task pass, from one task instead of one task per blade. A blade that starts regrowing in a frame
// takes its first step itself, at once, and joins the pass from the next frame's, as a task
// started in a frame would. Blades leave when they finish or when they are deactivated or
// destroyed (Grass::OnDisable), as their own tasks would end. Blades of equal curves share one
// copy of the curve, taken when their regrowth starts.
//
// Blades whose regrowths started alike (curve, duration and the same growth per frame) pass
// through the very same timers, so they share one track of the curve's values. While the frame
// time holds, a blade on a track needs no step of its own: its whole course is known, so it waits
// deferred and is touched only at its events (the few frames its trigger moves, and its end);
// its transform asks this runner for its position whenever someone reads it. A frame of another
// growth (a new frame time) or a new speed scale turns the blades back into stepped ones, which
// then evaluate the curve themselves, as does a position written from outside. Made on first use
// as a hidden object that survives scene loads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/LocalPositionSource.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/Tasks.h"

namespace tuft {

class Grass;
class Transform;

class GrassRegrowth : public Component, private LocalPositionSource {
  TUFT_COMPONENT(GrassRegrowth)
 public:
  GrassRegrowth() { UseFrameHooks(0); }
  // A copy starts with no regrowths of its own.
  GrassRegrowth(const GrassRegrowth& other) : Component(other) {}

  // The current engine's runner, made when there is none.
  static GrassRegrowth& Instance();
  // The current engine's runner, or null.
  static GrassRegrowth* Existing();

  // Starts the blade's regrowth along the path from `from` to `to` (in its parent's space) and
  // takes its first step; false, leaving nothing behind, when that step finds it already over.
  bool Start(Grass& grass, float duration, Vector3 from, Vector3 to);
  // Ends the blade's regrowth where it stands.
  void Remove(Grass& grass);
  // Regrowing blades, stepped or deferred.
  std::size_t ActiveCount() const { return active_.size() + deferredCount_; }
  // Of them, those waiting for their next event only.
  std::size_t DeferredCount() const { return deferredCount_; }

  // Of a blade in the runner; the growth it left with otherwise.
  float GrowDeltaOf(const Grass& grass) const;
  void SetSpeedScaleOf(const Grass& grass, float scale);

  void Awake() override;
  void OnEnable() override;
  // Ends every deferral: the transforms must not ask a runner that stands still or is gone.
  void OnDisable() override;

 private:
  struct Slot {
    Grass* grass = nullptr;
    Transform* transform = nullptr;
    const AnimationCurve* curve = nullptr;
    int track = -1;       // in tracks_, -1 when off any track
    int trackStep = -1;   // the track's entry that holds `timer`
    long long frame = 0;  // in which the regrowth started; the pass skips it in that frame
    float timer = 0;
    float duration = 0;
    float speedScale = 1;
    float modelSize = 0;
    float shownFactor = -1;   // curve factor last placed, -1 before the first step
    float syncedFactor = -1;  // curve factor the collider was last moved to
    bool mayDefer = true;     // false once a position written from outside holds the blade
    Vector3 from;
    Vector3 to;
    // The blade's trigger as registered when the regrowth started: syncing through it skips a
    // lookup of the collider by id.
    Collider::Registration collider;
  };

  // The steps of one track at which a blade of this depth moves its trigger.
  struct SyncPlan {
    float modelSize = 0;
    std::vector<std::uint32_t> steps;
  };

  // The timers after each step of regrowths alike, and the curve's factors at them. The first
  // step runs where the blade is cut (often in a physics step), the others in the frame pass, so
  // each has its own growth.
  struct Track {
    const AnimationCurve* curve = nullptr;
    float duration = 0;
    float firstIncrement = 0;  // timer growth of the first step
    float increment = 0;       // of every later step, once a blade took one
    bool hasIncrement = false;
    bool complete = false;   // the entries reach the duration
    bool endless = false;    // the increment never gets there in a sensible number of steps
    int users = 0;           // slots on the track, stepped or deferred
    int deferredUsers = 0;
    float deferredScale = 1;  // the speed scale of every deferred user
    std::vector<float> timers;
    std::vector<float> factors;
    std::vector<SyncPlan> plans;
  };

  // A blade between events: its slot as it joined, and the pass counter at its step 0.
  struct Deferred {
    Slot slot;
    const Transform* parent = nullptr;  // the blade's when deferred; a new parent ends the deferral
    long long base = 0;
    int plan = -1;               // in the track's plans
    std::uint32_t nextSync = 0;  // the plan's first entry not yet reached
    std::uint32_t generation = 0;
    bool used = false;
  };

  struct Event {
    long long pass;
    std::uint32_t id;
    std::uint32_t generation;  // an event of an id since freed is stale
  };

  static Routine Loop(GrassRegrowth* self);
  void StepAll();
  // One step; false once the regrowth is over (the frame after reaching the top).
  bool Step(Slot& slot, float deltaTime);
  // The step's new timer and curve factor when the track has no entry ready for the slot.
  [[gnu::noinline]] float Advance(Slot& slot, float increment);
  [[gnu::noinline]] static void SyncCollider(Slot& slot, float factor);
  // The world pose of the parent the due blades were deferred under (they share one or two),
  // composed once a pass with the same operations in the same order as the Transform's getters,
  // so that each blade's pose comes out as they would give it.
  struct ParentPose {
    static constexpr int kMaxDepth = 8;
    struct Level {
      Vector3 position;
      Quaternion rotation;
      Vector3 scale;
    };
    const Transform* parent = nullptr;  // null: none composed
    Quaternion rotation;
    Vector3 lossyScale;
    int depth = 0;
    Level levels[kMaxDepth];  // from the parent up to the root

    // False (leaving it unset) for a chain deeper than kMaxDepth.
    bool Compose(const Transform& of);
    Vector3 TransformPoint(Vector3 local) const;
  };
  static void MoveDeferredCollider(Deferred& deferred, float factor, ParentPose& pose);
  const AnimationCurve* SharedCurve(const AnimationCurve& curve);
  // The track of regrowths of this kind, or -1 when every track is in use.
  int TrackFor(const AnimationCurve* curve, float duration, float firstIncrement);
  // Whether the slot's next step, of `increment`, is the next entry of its track.
  bool StaysOnTrack(const Slot& slot, float increment);
  void LeaveTrack(Slot& slot);
  const Slot* SlotOf(const Grass& grass) const;
  const Deferred* DeferredOf(const Grass& grass) const;
  // Leaves the slot to the last one and hands the blade its final growth.
  void Release(std::size_t index);

  // ---- Deferred blades.
  // Whether the slot, just stepped by `deltaTime`, may wait for its events from now on.
  bool MayDefer(const Slot& slot, float deltaTime);
  // Fills the track's entries up to the duration; false when they never get there.
  static bool Complete(Track& track);
  static int PlanFor(Track& track, float modelSize);
  // Moves the stepped slot at `index` to the deferred ones (the last slot takes its place).
  void Defer(std::size_t index);
  // Turns the deferred blade back into a stepped slot, as it stands; `skipThisPass` when the
  // pass in progress already counted its step.
  void Undefer(std::uint32_t id, bool mayDeferAgain, bool skipThisPass);
  // Hands the blade its final growth and frees the id.
  void ReleaseDeferred(std::uint32_t id);
  void FreeDeferred(std::uint32_t id);
  // The track's entry the deferred blade stands at now.
  std::size_t StepOf(const Deferred& deferred) const;
  void Schedule(std::uint32_t id);
  // Makes the ring of buckets longer than `ahead` passes.
  void GrowBuckets(long long ahead);
  // Turns back the deferred blades of tracks whose growth this frame is not theirs.
  void UndeferOffTrack(float deltaTime);
  void RunDueEvents();
  Vector3 DeferredLocalPosition(std::uint32_t key) const override;
  void DeferralOverridden(std::uint32_t key) override;

  std::vector<Slot> active_;  // each blade knows its slot, for removal in constant time
  std::vector<std::shared_ptr<const AnimationCurve>> curves_;  // the distinct curves seen
  std::vector<Track> tracks_;
  std::vector<Deferred> deferred_;  // by id; ids of unused entries wait in freeIds_
  std::vector<std::uint32_t> freeIds_;
  std::size_t deferredCount_ = 0;
  // Events by pass, in a ring (its length a power of two) longer than any wait: one live event
  // a deferred blade, each in the bucket of its pass.
  std::vector<std::vector<Event>> buckets_;
  std::vector<Event> due_;
  long long passes_ = 0;       // passes begun
  float lastDeltaTime_ = -1;   // of the last pass
  bool inPass_ = false;
};

}  // namespace tuft
