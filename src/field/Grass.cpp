#include "field/Grass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "field/GrassFieldParticleController.h"
#include "field/GrassRegrowth.h"

namespace tuft {
namespace {
constexpr std::int32_t kBurstParticles = 10;
// World units a regrowing blade rises before its trigger is moved after it.
constexpr float kColliderFollowStep = 0.05f;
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
}

void Grass::RemapReferences(const CloneMap& map) { meshRenderer = map.Map(meshRenderer); }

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
  if (onGrassCut_) onGrassCut_(*this, type);
  HideAndGrow();
}

void Grass::OnDisable() { StopRegrowth(); }

void Grass::HideAndGrow() {
  if (regrowing_) {
    if (Sunk()) return;
    StopRegrowth();
  }
  if (!grassTransform_) grassTransform_ = &transform();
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
  timer_ = 0;
  duration_ = duration;
  shownFactor_ = -1;
  syncedFactor_ = -1;
  const Vector3 sunk = targetPosition_ + Vector3(0, -1, 0) * modelSize;
  const Transform* parent = grassTransform_->Parent();
  from_ = parent ? parent->InverseTransformPoint(sunk) : sunk;
  to_ = parent ? parent->InverseTransformPoint(targetPosition_) : targetPosition_;
  // As a task cannot start on an inactive object, an inactive blade does not regrow.
  if (!gameObject().ActiveInHierarchy()) return;
  regrowing_ = true;
  if (GrowStep()) {
    GrassRegrowth::Instance().Add(*this);
  } else {
    regrowing_ = false;
  }
}

// The trigger is static and follows the blade in steps of kColliderFollowStep, and exactly at
// both ends: a few dozen collider updates a regrowth instead of one a frame.
bool Grass::GrowStep() {
  if (!(timer_ < duration_)) return false;
  timer_ = std::min(timer_ + Time::DeltaTime() * growSpeedScale_, duration_);
  growDelta_ = timer_ / duration_;
  const float factor = Mathf::Clamp01(growCurve.Evaluate(timer_ / duration_));
  if (factor != shownFactor_) {
    shownFactor_ = factor;
    grassTransform_->SetLocalPosition(Vector3::LerpUnclamped(from_, to_, factor));
  }
  const bool exact = syncedFactor_ < 0 || timer_ >= duration_;
  if (factor != syncedFactor_ &&
      (exact || std::fabs(factor - syncedFactor_) * modelSize >= kColliderFollowStep)) {
    syncedFactor_ = factor;
    if (Collider* collider = collider_.Get()) collider->SyncTransform();
  }
  return true;
}

void Grass::StopRegrowth() {
  if (!regrowing_) return;
  regrowing_ = false;
  if (GrassRegrowth* runner = GrassRegrowth::Existing()) runner->Remove(*this);
}

void Grass::OnTriggerEnter(Collider& other) {
  const int layer = other.gameObject().Layer();
  if (layer == LayerMask::NameToLayer("Saw")) {
    Cut(GrassCutType::Saw);
  } else if (layer == LayerMask::NameToLayer("BusterEffects")) {
    Cut(GrassCutType::BombBonus);
  }
}

}  // namespace tuft
