#pragma once
// One blade (tuft) of the field. It is cut by the finger sweep of its field, by a drone's saw or
// by a bonus effect entering its trigger (told apart by the entering object's layer, "Saw" or
// "BusterEffects"). An accepted cut reports to the owner's callback, bursts into particles, sinks
// the blade by modelSize and starts the regrowth, which raises it back along growCurve within
// timeForGrow / growSpeedScale seconds of game time. The regrowth's first step runs inside the
// cut; later steps run once a frame in the task pass, for all regrowing blades at once
// (GrassRegrowth, which may defer them while the frame time holds), and end with the blade's
// deactivation or destruction.
// A grown blade runs nothing per frame. The blade's trigger is a static collider; it follows the
// rising blade within 0.05 world units, and exactly at the cut and at the end of the regrowth.
//
// States: Grown (no regrowth running), Sunk (regrowing, growDelta <= canCutDelta: cuts are
// ignored), Regrowing (growDelta > canCutDelta: cuttable again).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class Collider;
class Material;
class ShapeRenderer;

class Grass : public Component {
  TUFT_COMPONENT(Grass)
 public:
  enum class GrassCutType : std::int32_t { Finger = 0, Saw = 1, BombBonus = 2 };
  using CutCallback = std::function<void(Grass&, GrassCutType)>;

  Grass() { UseFrameHooks(0); }
  Grass(const Grass& other);

  // ---- Designer data (the blade template).
  float canCutDelta = 0.5f;  // growth a regrowing blade must exceed, strictly, to be cut again
  AnimationCurve growCurve;  // growth 0..1 -> factor from the sunk to the grown position; read as a
                             // regrowth starts
  std::string destroyParticleName = "GrassDestroyParticle";
  Ref<ShapeRenderer> meshRenderer;  // its material is replaced by UpdateColor
  float modelSize = 1.172366f;      // depth of the sunk position below the grown one

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // Sets the grown world position and the owner's callback; the field calls it once per blade.
  void Init(Vector3 position, CutCallback onGrassCut);
  // Draws the blade with the given (shared) material.
  void UpdateColor(std::shared_ptr<Material> material);
  void UpdateParticleColor(Color color) { particleColor_ = color; }
  // Positive seconds; a running regrowth keeps its own duration.
  void SetTimeGrow(double seconds) { timeForGrow_ = seconds; }
  double TimeForGrow() const { return timeForGrow_; }
  // Acts from the next frame of a running regrowth.
  float GrowSpeedScale() const { return growSpeedScale_; }
  void SetGrowSpeedScale(float scale);

  bool CanCut() const;
  Vector3 TargetPosition() const { return targetPosition_; }
  float GrowDelta() const;
  bool IsRegrowing() const { return regrowing_; }
  Color ParticleColor() const { return particleColor_; }

  // Accepts the cut (callback, then HideAndGrow) unless the blade is Sunk.
  void Cut(GrassCutType type);
  // Bursts, sinks and restarts the regrowth, unless the blade is Sunk.
  void HideAndGrow();
  // The cut burst alone, at the blade's current position.
  void VisualDestroy();

 private:
  friend class GrassRegrowth;

  // The regrowth routine: starts it and runs its first step.
  void HideAndGrowRoutine(float duration);
  void StopRegrowth();
  // The runner ended the regrowth at its top.
  void EndRegrowing();
  // While the blade moves, its renderer makes its triangles every frame.
  void ShowMoving(bool moving);
  bool Sunk() const { return regrowing_ && !(GrowDelta() > canCutDelta); }

  // Taken at creation (or at Init, for a blade that has not woken).
  Transform* grassTransform_ = nullptr;
  Ref<Collider> collider_;               // moved with the blade, so a sunk blade is out of reach
  CutCallback onGrassCut_;
  double timeForGrow_ = 10.0;
  float growDelta_ = 1.0f;
  float growSpeedScale_ = 1.0f;
  Vector3 targetPosition_;
  Color particleColor_ = Color::Clear();

  // The running regrowth's state is held by GrassRegrowth while the blade is in it; growDelta_
  // is the growth it left with.
  bool regrowing_ = false;
  int regrowthSlot_ = -1;  // in GrassRegrowth, -1 when not there
  bool regrowthDeferred_ = false;  // the slot is one of the runner's deferred blades
};

}  // namespace tuft
