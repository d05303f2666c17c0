#pragma once
// Runs the regrowth steps of every regrowing blade of the current engine, once a frame in the
// task pass, from one task instead of one task per blade: a field of regrowing blades then costs
// a tight loop over the regrowing ones, and a grown blade still costs nothing. A blade that
// starts regrowing in a frame takes its first step itself, at once, and joins the loop from the
// next frame's pass, as a task started in a frame would. Blades leave it when they finish or
// when they are deactivated or destroyed (Grass::OnDisable), as their own tasks would end.
// Made on first use as a hidden object that survives scene loads.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Tasks.h"

namespace tuft {

class Grass;

class GrassRegrowth : public Component {
  TUFT_COMPONENT(GrassRegrowth)
 public:
  GrassRegrowth() { UseFrameHooks(0); }

  // The current engine's runner, made when there is none.
  static GrassRegrowth& Instance();
  // The current engine's runner, or null.
  static GrassRegrowth* Existing();

  void Add(Grass& grass);
  void Remove(Grass& grass);
  std::size_t ActiveCount() const { return active_.size(); }

  void Awake() override;
  void OnEnable() override;

 private:
  static Routine Loop(GrassRegrowth* self);
  void StepAll();

  std::vector<Grass*> active_;  // each blade knows its slot, for removal in constant time
};

}  // namespace tuft
