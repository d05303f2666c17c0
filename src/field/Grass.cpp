/*
 * Runs a blade through being cut, sinking and growing back. Cut, called directly or from a trigger
 * entry, tells the owner and then lets HideAndGrow burst the particles and hand a sunk and a grown
 * point to GrassRegrowth, which drives the rise. StopRegrowth takes the blade out of the runner
 * when a new cut or a disable interrupts it, while EndRegrowing closes a rise that is complete.
 * Init has to come before the first cut, because it supplies the grown position that both points
 * are worked out from.
 */
#include "field/Grass.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ShapeRenderer.h"
#include "field/GrassFieldParticleController.h"
#include "field/GrassRegrowth.h"

namespace tuft {
namespace {
constexpr std::int32_t kBurstParticles = 10;
}  // namespace

// A clone is a fresh blade of the template: its owner, placement and regrowth are its own.
Grass::Grass(const Grass& other)
    : Component(other),
      canCutDelta(other.canCutDelta),
      growCurve(other.growCurve),
      destroyParticleName(other.destroyParticleName),
      meshRenderer(other.meshRenderer),
      modelSize(other.modelSize),
      timeForGrow_(other.timeForGrow_),
      growSpeedScale_(other.growSpeedScale_),
      particleColor_(other.particleColor_) {}

void Grass::Awake() {
  grassTransform_ = &transform();
  collider_ = GetComponent<Collider>();
  // The blade reports its every move (the cut, the regrowth and its end), so its triangles are
  // kept between frames.
  if (ShapeRenderer* renderer = meshRenderer.Get()) renderer->SetGeometryRetained(true);
}

void Grass::Init(Vector3 position, CutCallback onGrassCut) {
  if (!grassTransform_) grassTransform_ = &transform();
  targetPosition_ = position;
  onGrassCut_ = std::move(onGrassCut);
}

void Grass::UpdateColor(std::shared_ptr<Material> material) {
  if (ShapeRenderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(std::move(material));
}

bool Grass::CanCut() const { return !Sunk(); }

void Grass::Cut(GrassCutType type) {
  if (Sunk()) return;
  // The owner is told before anything moves, so its handler still sees the blade at the place and
  // growth it was cut at.
  if (onGrassCut_) onGrassCut_(*this, type);
  HideAndGrow();
}

void Grass::OnDisable() { StopRegrowth(); }

void Grass::HideAndGrow() {
  // With canCutDelta at 0.5, a regrowing blade at growth 0.5 is left alone, while one at 0.6
  // leaves the runner and starts over from zero.
  if (regrowing_) {
    if (Sunk()) return;
    StopRegrowth();
  }
  if (!grassTransform_) grassTransform_ = &transform();
  // The burst comes before the sinking because it is placed at the blade's current position, which
  // for a half-grown blade is below the grown one.
  VisualDestroy();
  growDelta_ = 0;
  HideAndGrowRoutine(static_cast<float>(timeForGrow_));
}

void Grass::VisualDestroy() {
  if (auto* particles = GrassFieldParticleController::Instance()) {
    particles->SpawnDestoyGrassParticle(destroyParticleName, grassTransform_->Position(),
                                        kBurstParticles, particleColor_);
  }
}

// The path is worked out in the parent's space once, so a step costs a curve lookup and a local
// placement.
void Grass::HideAndGrowRoutine(float duration) {
  // The drop is taken along the world's y axis before the conversion, so a rotated or scaled
  // parent does not change its direction or depth. A blade grown at y = 0 with a modelSize of
  // 1.172366 sinks to y = -1.172366.
  const Vector3 sunk = targetPosition_ + Vector3(0, -1, 0) * modelSize;
  const Transform* parent = grassTransform_->Parent();
  const Vector3 from = parent ? parent->InverseTransformPoint(sunk) : sunk;
  const Vector3 to = parent ? parent->InverseTransformPoint(targetPosition_) : targetPosition_;
  // As a task cannot start on an inactive object, an inactive blade does not regrow.
  if (!gameObject().ActiveInHierarchy()) return;
  // Set before Start, whose first step runs inside the call, so the blade already counts as
  // regrowing during that step.
  regrowing_ = true;
  if (!GrassRegrowth::Instance().Start(*this, duration, from, to)) regrowing_ = false;
  ShowMoving(regrowing_);
}

// The change is marked in both directions: as the triangles are retained between frames, the
// renderer also has to be told of the place where the blade comes to rest.
void Grass::ShowMoving(bool moving) {
  if (ShapeRenderer* renderer = meshRenderer.Get()) {
    renderer->SetGeometryLive(moving);
    renderer->MarkGeometryChanged();
  }
}

void Grass::EndRegrowing() {
  regrowing_ = false;
  ShowMoving(false);
}

float Grass::GrowDelta() const {
  if (regrowthSlot_ >= 0) {
    if (const GrassRegrowth* runner = GrassRegrowth::Existing()) return runner->GrowDeltaOf(*this);
  }
  return growDelta_;
}

// The blade's own copy serves later regrowths and clones; the runner holds a separate one for the
// regrowth under way, so both are updated.
void Grass::SetGrowSpeedScale(float scale) {
  growSpeedScale_ = scale;
  if (regrowthSlot_ >= 0) {
    if (GrassRegrowth* runner = GrassRegrowth::Existing()) runner->SetSpeedScaleOf(*this, scale);
  }
}

void Grass::StopRegrowth() {
  if (!regrowing_) return;
  regrowing_ = false;
  if (GrassRegrowth* runner = GrassRegrowth::Existing()) runner->Remove(*this);
  ShowMoving(false);
}

void Grass::OnTriggerEnter(Collider& other) {
  const int layer = other.gameObject().Layer();
  // These literals must match kSaw and kBusterEffects in FieldLayers; if only one side is renamed,
  // the blade ignores that cutter.
  if (layer == LayerMask::NameToLayer("Saw")) {
    Cut(GrassCutType::Saw);
  } else if (layer == LayerMask::NameToLayer("BusterEffects")) {
    Cut(GrassCutType::BombBonus);
  }
}

// Growth time and speed scale are not listed here, as they are set in code through SetTimeGrow and
// SetGrowSpeedScale.
TUFT_FIELDS(Grass, Component) {
  fields.Field("canCutDelta", &Grass::canCutDelta).Unit("growth fraction 0..1").Range(0, 1);
  fields.Field("destroyParticleName", &Grass::destroyParticleName);
  fields.Field("meshRenderer", &Grass::meshRenderer);
  fields.Field("modelSize", &Grass::modelSize).Unit("world units").Min(0);
  fields.Field("growCurve", &Grass::growCurve).Unit("position factor over the growth 0..1");
}

}  // namespace tuft
