#pragma once
// Runs the regrowth steps of every regrowing blade of the current engine, once a frame in the
// task pass, from one task instead of one task per blade: a field of regrowing blades then costs
// a tight loop over the regrowing ones, and a grown blade still costs nothing. A blade that
// starts regrowing in a frame takes its first step itself, at once, and joins the loop from the
// next frame's pass, as a task started in a frame would. Blades leave it when they finish or
// when they are deactivated or destroyed (Grass::OnDisable), as their own tasks would end.
// The running regrowths live here, packed, so a pass walks one array and touches a blade's own
// object only to move it; blades of equal curves share one copy of the curve, taken when their
// regrowth starts. Made on first use as a hidden object that survives scene loads.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
    long long frame = 0;  // in which the regrowth started
    float timer = 0;
    float duration = 0;
    float speedScale = 1;
    float modelSize = 0;
    float shownFactor = -1;   // curve factor last placed, -1 before the first step
    float syncedFactor = -1;  // curve factor the collider was last moved to
    Vector3 from;
    Vector3 to;
  };

  static Routine Loop(GrassRegrowth* self);
  void StepAll();
  // One step; false once the regrowth is over (the frame after reaching the top).
  static bool Step(Slot& slot, float deltaTime);
  const AnimationCurve* SharedCurve(const AnimationCurve& curve);
  const Slot* SlotOf(const Grass& grass) const;
  // Leaves the slot to the last one and hands the blade its final growth.
  void Release(std::size_t index);

  std::vector<Slot> active_;  // each blade knows its slot, for removal in constant time
  std::vector<std::shared_ptr<const AnimationCurve>> curves_;  // the distinct curves seen
};

}  // namespace tuft
