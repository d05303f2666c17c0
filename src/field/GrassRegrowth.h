#pragma once
// Runs the regrowth steps of every regrowing blade of the current engine, once a frame in the
// task pass, from one task instead of one task per blade: a field of regrowing blades then costs
// a tight loop over the regrowing ones, and a grown blade still costs nothing. A blade that
// starts regrowing in a frame takes its first step itself, at once, and joins the loop from the
// next frame's pass, as a task started in a frame would. Blades leave it when they finish or
// when they are deactivated or destroyed (Grass::OnDisable), as their own tasks would end.
// The running regrowths live here, packed, so a pass walks one array and touches a blade's own
// object only to move it; blades of equal curves share one copy of the curve, taken when their
// regrowth starts. Blades whose regrowths started alike (curve, duration and the same growth per
// frame) pass through the very same timers, so they share one track of the curve's values: the
// first blade to reach a step evaluates the curve, the others read it. A blade leaves its track
// when its growth per frame changes (another frame time, a new speed scale) and then evaluates
// the curve itself. Made on first use as a hidden object that survives scene loads.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/Tasks.h"

namespace tuft {

class Grass;
class Transform;

class GrassRegrowth : public Component {
  TUFT_COMPONENT(GrassRegrowth)
 public:
  GrassRegrowth() { UseFrameHooks(0); }

  // The current engine's runner, made when there is none.
  static GrassRegrowth& Instance();
  // The current engine's runner, or null.
  static GrassRegrowth* Existing();

  // Starts the blade's regrowth along the path from `from` to `to` (in its parent's space) and
  // takes its first step; false, leaving nothing behind, when that step finds it already over.
  bool Start(Grass& grass, float duration, Vector3 from, Vector3 to);
  // Ends the blade's regrowth where it stands.
  void Remove(Grass& grass);
  std::size_t ActiveCount() const { return active_.size(); }

  // Of a blade in the runner; the growth it left with otherwise.
  float GrowDeltaOf(const Grass& grass) const;
  void SetSpeedScaleOf(const Grass& grass, float scale);

  void Awake() override;
  void OnEnable() override;

 private:
  struct Slot {
    Grass* grass = nullptr;
    Transform* transform = nullptr;
    const AnimationCurve* curve = nullptr;
    int track = -1;       // in tracks_, -1 when off any track
    int trackStep = -1;   // the track's entry that holds `timer`
    long long frame = 0;  // in which the regrowth started
    float timer = 0;
    float duration = 0;
    float speedScale = 1;
    float modelSize = 0;
    float shownFactor = -1;   // curve factor last placed, -1 before the first step
    float syncedFactor = -1;  // curve factor the collider was last moved to
    Vector3 from;
    Vector3 to;
    // The blade's trigger as registered when the regrowth started: syncing through it skips a
    // lookup of the collider by id.
    Collider::Registration collider;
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
    int users = 0;  // slots on the track
    std::vector<float> timers;
    std::vector<float> factors;
  };

  static Routine Loop(GrassRegrowth* self);
  void StepAll();
  // One step; false once the regrowth is over (the frame after reaching the top).
  bool Step(Slot& slot, float deltaTime);
  // The step's new timer and curve factor when the track has no entry ready for the slot.
  [[gnu::noinline]] float Advance(Slot& slot, float increment);
  [[gnu::noinline]] static void SyncCollider(Slot& slot, float factor);
  const AnimationCurve* SharedCurve(const AnimationCurve& curve);
  // The track of regrowths of this kind, or -1 when every track is in use.
  int TrackFor(const AnimationCurve* curve, float duration, float firstIncrement);
  // Whether the slot's next step, of `increment`, is the next entry of its track.
  bool StaysOnTrack(const Slot& slot, float increment);
  void LeaveTrack(Slot& slot);
  const Slot* SlotOf(const Grass& grass) const;
  // Leaves the slot to the last one and hands the blade its final growth.
  void Release(std::size_t index);

  std::vector<Slot> active_;  // each blade knows its slot, for removal in constant time
  std::vector<std::shared_ptr<const AnimationCurve>> curves_;  // the distinct curves seen
  std::vector<Track> tracks_;
};

}  // namespace tuft
