#include "field/GrassField.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/physics/LayerMaskField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "model/DrawSettingsData.h"

namespace tuft {
namespace {

constexpr float kTouchRayLength = 100.0f;
constexpr double kCutRateWindow = 1.0;  // seconds of game time
// Draws from the whole grid for a blade that can be cut before CutRandomGrass walks the grid.
constexpr int kRandomPickAttempts = 16;

struct ColorOrder {
  bool operator()(const Color& a, const Color& b) const {
    return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
  }
};

}  // namespace

void GrassField::Update() {
  if (!Input::PointerHeld() || Input::PressOverUi()) {
    pressed_ = false;
    return;
  }
  Camera* camera = gameCamera.Get();
  if (!camera) return;
  RaycastHit ground;
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()), kTouchRayLength,
                        groundLayer, ground)) {
    return;
  }
  const Vector3 point = ground.point;
  if (pressed_) {
    const Vector3 path = point - lastPoint_;
    for (const RaycastHit& hit : Physics::SphereCastAll(lastPoint_, sphereSize, path.Normalized(),
                                                        path.Magnitude(), grassLayer)) {
      if (Grass* grass = hit.collider ? hit.collider->GetComponent<Grass>() : nullptr) {
        grass->Cut(Grass::GrassCutType::Finger);
      }
    }
  } else {
    pressed_ = true;
  }
  lastPoint_ = point;
}

void GrassField::OnDestroy() { Unsubscribe(); }

void GrassField::Unsubscribe() {
  if (!currentStageSettings_ || !currentStageSettings_->drawSettings) return;
  DrawSettingsData& old = *currentStageSettings_->drawSettings;
  old.GrassColorChanged.Remove(this, &GrassField::OnGrassColorUpdated);
  old.ParticleColorChanged.Remove(this, &GrassField::OnParticlesColorUpdated);
}

// The old settings lose their handlers even when they are the new ones, so a stage built twice
// is still subscribed once.
void GrassField::GenerateNewStage(const StageSettings& stageSettings, const Grass& grassPrefab) {
  Unsubscribe();
  currentStageSettings_ = stageSettings;
  if (DrawSettingsData* drawSettings = stageSettings.drawSettings.get()) {
    drawSettings->GrassColorChanged.Add(this, &GrassField::OnGrassColorUpdated);
    drawSettings->ParticleColorChanged.Add(this, &GrassField::OnParticlesColorUpdated);
  }
  GenerateGrass(grassPrefab);
}

void GrassField::GenerateGrass(const Grass& grassPrefab) {
  ClearGrass(true);
  // The +1 (not -1) puts the grid's centre at (-offset.x, -offset.y) from the field's origin.
  const Vector2 origin = Vector2(static_cast<float>(size.x + 1) * offset.x,
                                 static_cast<float>(size.y + 1) * offset.y) * -0.5f;
  grasses_.reserve(static_cast<std::size_t>(std::max(0, size.x)) *
                   static_cast<std::size_t>(std::max(0, size.y)));
  const auto onCut = [this](Grass& grass, Grass::GrassCutType type) { OnBladeCut(grass, type); };
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      const Vector2 p(offset.x * static_cast<float>(i) + origin.x,
                      offset.y * static_cast<float>(j) + origin.y);
      Grass* grass = Instantiate(grassPrefab, &transform());
      Transform& placed = grass->transform();
      placed.SetLocalPosition({p.x, 0, p.y});
      grass->Init(placed.Position(), onCut);
      // A running grow booster speeds up a grid built while it runs too.
      if (growSpeedMultiplier_ != 1.0f) grass->SetGrowSpeedScale(growSpeedMultiplier_);
      if (randomAngle) {
        Vector3 euler = placed.LocalEulerAngles();
        euler.z = Random::Shared().Value() * 360.0f;
        placed.SetLocalEulerAngles(euler);
      }
      // Blade triggers are static: they stay where the clone registered them until told.
      for (Collider* collider : grass->gameObject().GetComponents<Collider>()) {
        collider->SyncTransform();
      }
      grasses_.emplace_back(grass);
    }
  }
  if (currentStageSettings_ && currentStageSettings_->drawSettings) {
    UpdateGrassColor(ChangeGrassColorType::All, *currentStageSettings_->drawSettings);
  }
}

// Old blades leave the world at once, so a sweep later in this frame cannot cut a ghost.
void GrassField::ClearGrass(bool burst) {
  dronesCutTimesAnalysisData_.clear();
  std::size_t k = 0;
  for (const Ref<Grass>& ref : grasses_) {
    if (Grass* grass = ref.Get()) {
      if (burst && k % 3 == 0) grass->VisualDestroy();
      grass->gameObject().SetActive(false);
      Destroy(&grass->gameObject());
    }
    ++k;
  }
  grasses_.clear();
}

void GrassField::SetAllGrassesGrowSpeed(double speed) {
  for (const Ref<Grass>& ref : grasses_) {
    if (Grass* grass = ref.Get()) grass->SetTimeGrow(speed);
  }
}

void GrassField::SetGrowSpeedMultiplier(float multiplier) {
  growSpeedMultiplier_ = multiplier;
  for (const Ref<Grass>& ref : grasses_) {
    if (Grass* grass = ref.Get()) grass->SetGrowSpeedScale(multiplier);
  }
}

void GrassField::CutRandomGrass(std::int32_t count) {
  Random& random = Random::Shared();
  // Mostly most blades stand, so a blade drawn from the whole grid until one can be cut is a
  // uniform choice among those that can, at a draw or two instead of a walk over the grid. A cut
  // blade sinks, so it is not drawn again. When few stand, the walk below takes over.
  std::int32_t done = 0;
  for (; done < count; ++done) {
    Grass* pick = nullptr;
    for (int attempt = 0; attempt < kRandomPickAttempts && !pick && !grasses_.empty(); ++attempt) {
      Grass* grass = grasses_[static_cast<std::size_t>(
                                  random.Range(0, static_cast<int>(grasses_.size())))]
                         .Get();
      if (grass && grass->CanCut()) pick = grass;
    }
    if (!pick) break;
    pick->Cut(Grass::GrassCutType::Finger);
  }
  if (done >= count) return;
  // The list is borrowed from the member for its capacity; a call from inside a cut's handlers
  // finds it taken and makes its own.
  std::vector<Grass*> cuttable;
  cuttable.swap(randomPicks_);
  cuttable.clear();
  for (const Ref<Grass>& ref : grasses_) {
    if (Grass* grass = ref.Get(); grass && grass->CanCut()) cuttable.push_back(grass);
  }
  // The first places of a random shuffle: every ordered choice is as likely as any other.
  const std::size_t take =
      std::min(cuttable.size(), static_cast<std::size_t>(count - done));
  const int size = static_cast<int>(cuttable.size());
  for (std::size_t i = 0; i < take; ++i) {
    const int pick = random.Range(static_cast<int>(i), size);
    std::swap(cuttable[i], cuttable[static_cast<std::size_t>(pick)]);
  }
  for (std::size_t i = 0; i < take; ++i) cuttable[i]->Cut(Grass::GrassCutType::Finger);
  randomPicks_.swap(cuttable);
}

float GrassField::CutsFromDronesPerSecond() {
  PruneCutTimes(Time::TimeSinceStart());
  return static_cast<float>(dronesCutTimesAnalysisData_.size());
}

// Times arrive in order, so the old ones are at the front. Pruning on every append as well as on
// every read keeps the record at one second of cuts; the rate reads the same.
void GrassField::PruneCutTimes(double now) {
  while (!dronesCutTimesAnalysisData_.empty() &&
         dronesCutTimesAnalysisData_.front() < now - kCutRateWindow) {
    dronesCutTimesAnalysisData_.pop_front();
  }
}

void GrassField::OnBladeCut(Grass& grass, Grass::GrassCutType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index < cutCounts_.size()) ++cutCounts_[index];
  if (type == Grass::GrassCutType::Saw) {
    const double now = Time::TimeSinceStart();
    PruneCutTimes(now);
    dronesCutTimesAnalysisData_.push_back(now);
  }
  GrassCut.Invoke(grass, type);
}

std::int64_t GrassField::CutCount(Grass::GrassCutType type) const {
  const auto index = static_cast<std::size_t>(type);
  return index < cutCounts_.size() ? cutCounts_[index] : 0;
}

void GrassField::OnGrassColorUpdated(DrawSettingsData& drawSettings) {
  UpdateGrassColor(ChangeGrassColorType::Grass, drawSettings);
}

void GrassField::OnParticlesColorUpdated(DrawSettingsData& drawSettings) {
  UpdateGrassColor(ChangeGrassColorType::Particle, drawSettings);
}

void GrassField::UpdateGrassColor(ChangeGrassColorType type, DrawSettingsData& drawSettings) {
  if (grasses_.empty()) return;
  const bool grassColours = type == ChangeGrassColorType::All || type == ChangeGrassColorType::Grass;
  const bool particleColours =
      type == ChangeGrassColorType::All || type == ChangeGrassColorType::Particle;

  // One fresh copy of the first blade's material per colour, shared by every blade of it.
  std::map<Color, std::shared_ptr<Material>, ColorOrder> materials;
  if (grassColours) {
    std::shared_ptr<Material> source;
    if (Grass* first = grasses_.front().Get()) {
      if (ShapeRenderer* renderer = first->meshRenderer.Get()) source = renderer->SharedMaterial();
    }
    for (const Color& c : drawSettings.AllGrassColors()) {
      std::shared_ptr<Material> copy = source ? source->Clone() : Material::Create(c);
      copy->SetColor(c);
      materials[c] = std::move(copy);
    }
  }
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      const auto index = static_cast<std::size_t>(i) * static_cast<std::size_t>(size.y) +
                         static_cast<std::size_t>(j);
      Grass* grass = index < grasses_.size() ? grasses_[index].Get() : nullptr;
      if (!grass) continue;
      if (grassColours) {
        auto found = materials.find(drawSettings.GrassColor(i, j));
        if (found != materials.end()) grass->UpdateColor(found->second);
      }
      if (particleColours) grass->UpdateParticleColor(drawSettings.ParticleColor(i, j));
    }
  }
  if (CheckUpdateGrassColor && currentStageSettings_ && currentStageSettings_->drawSettings) {
    currentStageSettings_->drawSettings->CheckChanges();
  }
}

void WriteField(const GrassField::GridSize& value, nlohmann::json& out) {
  out = nlohmann::json::array({value.x, value.y});
}

bool ReadField(const nlohmann::json& in, GrassField::GridSize& value, FieldReader& reader) {
  bool fits = in.is_array() && in.size() == 2;
  std::int32_t parts[2] = {0, 0};
  for (std::size_t i = 0; fits && i < 2; ++i) {
    fits = in[i].is_number_integer() && in[i].get<std::int64_t>() >= 0 &&
           in[i].get<std::int64_t>() <= 100000;
    if (fits) parts[i] = static_cast<std::int32_t>(in[i].get<std::int64_t>());
  }
  if (!fits) {
    reader.Error("expected [columns, rows], two whole numbers from 0 to 100000, found " +
                 FieldCodec::Describe(in));
    return false;
  }
  value = {parts[0], parts[1]};
  return true;
}

TUFT_FIELDS(GrassField, Component) {
  fields.Field("gameCamera", &GrassField::gameCamera);
  fields.Field("grassLayer", &GrassField::grassLayer);
  fields.Field("groundLayer", &GrassField::groundLayer);
  fields.Field("size", &GrassField::size);
  fields.Field("offset", &GrassField::offset).Unit("world units between blades along x and z");
  fields.Field("randomAngle", &GrassField::randomAngle);
  fields.Field("sphereSize", &GrassField::sphereSize).Unit("world units").Min(0);
}

}  // namespace tuft
