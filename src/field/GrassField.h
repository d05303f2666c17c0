#pragma once
// The grid of grass blades of the current stage. It builds the grid from a blade template (the
// blades are its children, blade (i, j) at index i * size.y + j of Grasses()), colours it from
// the stage's draw settings, turns the player's drag into cuts and raises GrassCut for every
// accepted cut of any blade. It also keeps the moments of saw cuts, for the drones' cut rate.
//
// Finger input, every frame (Update): while the pointer is held, a ray from gameCamera through
// the pointer finds the ground (groundLayer, 100 units at most); from the second ground frame of
// a press on, a sphere of radius sphereSize sweeps from the previous ground point to the new one
// against grassLayer and cuts every blade it touches. So the whole path between two frames is
// cut, and the first ground frame of a press cuts nothing. A press that the interface claimed
// (Input::PressOverUi) counts as no press.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldIo.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "field/Grass.h"
#include "model/StageSettings.h"

namespace tuft {

class Camera;
class DrawSettingsData;

class GrassField : public Component {
  TUFT_COMPONENT(GrassField)
 public:
  enum class ChangeGrassColorType : std::int32_t { All = 0, Grass = 1, Particle = 2 };
  struct GridSize {
    std::int32_t x = 0;  // columns, along world x
    std::int32_t y = 0;  // rows, along world z
  };

  GrassField() { UseFrameHooks(kUpdate); }

  // Raised for every accepted cut of any blade, before the blade sinks.
  Event<Grass&, Grass::GrassCutType> GrassCut;

  // ---- Designer data.
  Ref<Camera> gameCamera;
  LayerMask grassLayer;
  GridSize size;
  Vector2 offset;  // spacing along world x and world z
  bool randomAngle = false;
  float sphereSize = 1.0f;
  LayerMask groundLayer;
  bool CheckUpdateGrassColor = false;

  void Update() override;
  void OnDestroy() override;

  // Moves the colour subscriptions to the new stage's draw settings and builds its grid.
  void GenerateNewStage(const StageSettings& stageSettings, const Grass& grassPrefab);
  // Clears the grid (bursting every third old blade) and builds a new one from the template.
  void GenerateGrass(const Grass& grassPrefab);
  // The regrowth time of every blade, in seconds (a duration, despite the name).
  void SetAllGrassesGrowSpeed(double speed);
  // Applies to every blade now and to the blades of every later grid.
  void SetGrowSpeedMultiplier(float multiplier);
  float GrowSpeedMultiplier() const { return growSpeedMultiplier_; }
  // Cuts `count` random cuttable blades with Finger (all of them when fewer are cuttable).
  void CutRandomGrass(std::int32_t count = 1);
  // Saw cuts within the last second of game time.
  float CutsFromDronesPerSecond();
  std::int32_t GrassesCount() const { return static_cast<std::int32_t>(grasses_.size()); }

  // Handlers of the current draw settings' change events.
  void OnGrassColorUpdated(DrawSettingsData& drawSettings);
  void OnParticlesColorUpdated(DrawSettingsData& drawSettings);

  const std::vector<Ref<Grass>>& Grasses() const { return grasses_; }
  const std::optional<StageSettings>& CurrentStageSettings() const { return currentStageSettings_; }
  // Accepted cuts of each kind since the field was made.
  std::int64_t CutCount(Grass::GrassCutType type) const;
  bool Pressed() const { return pressed_; }
  Vector3 LastPoint() const { return lastPoint_; }

 private:
  void ClearGrass(bool burst);
  void UpdateGrassColor(ChangeGrassColorType type, DrawSettingsData& drawSettings);
  void OnBladeCut(Grass& grass, Grass::GrassCutType type);
  void Unsubscribe();
  void PruneCutTimes(double now);

  std::optional<StageSettings> currentStageSettings_;
  bool pressed_ = false;
  Vector3 lastPoint_;
  std::deque<double> dronesCutTimesAnalysisData_;  // game seconds, oldest first
  std::vector<Ref<Grass>> grasses_;
  std::vector<Grass*> randomPicks_;  // CutRandomGrass's list, kept for its capacity
  std::array<std::int64_t, 3> cutCounts_{};
  float growSpeedMultiplier_ = 1.0f;
};

// The field's size in a scene file: [columns, rows].
void WriteField(const GrassField::GridSize& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, GrassField::GridSize& value, FieldReader& reader);

}  // namespace tuft
