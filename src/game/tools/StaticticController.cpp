/*
 * Steps through the grid of speeds as a small state machine driven by Update. Start sets the first
 * combination, StartIteration applies it to the grass and the saws, and Update adds one cut-rate
 * sample per frame until the time is up. EndIteration then logs the samples, clears them and
 * either starts the next combination or ends the sweep. The speed is the inner loop and the
 * regrowth time the outer one.
 */
#include "game/tools/StaticticController.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "field/DronesContainer.h"
#include "field/GrassField.h"
#include "field/Saw.h"

namespace tuft {
namespace {

// Narrowed to float to match startIterationTime, which it is compared with.
float GameTime() { return static_cast<float>(Time::TimeSinceStart()); }

// Without a field the rate reads as 0, so a sweep still runs and logs zeros.
float CutRate(const Ref<GrassField>& field) {
  GrassField* grass = field.Get();
  return grass ? grass->CutsFromDronesPerSecond() : 0.0f;
}

}  // namespace

void StaticticController::Start() {
  // The switch is copied once, so changing isSimulation after Start neither begins nor stops a
  // sweep.
  simulate = isSimulation;
  if (!simulate) return;
  Time::SetTimeScale(timeScaleSimulation);
  currentSpeed = minSpeed;
  currentGrowSpeed = growMaxSpeed;
  StartIteration();
}

void StaticticController::StartIteration() {
  startIterationTime = GameTime();
  if (GrassField* grass = field.Get()) grass->SetAllGrassesGrowSpeed(currentGrowSpeed);
  // Works on a copy, so `saws` stays empty and the container is asked again at the next iteration,
  // which picks up drones added meanwhile.
  std::vector<Ref<Saw>> targets = saws;
  if (targets.empty()) {
    if (DronesContainer* container = drones.Get()) targets = container->Drones();
  }
  for (const Ref<Saw>& ref : targets) {
    if (Saw* saw = ref.Get()) saw->Init(currentSpeed);
  }
}

void StaticticController::Update() {
  // Taken before the simulate check because the label shows the rate even when no sweep runs.
  const float rate = CutRate(field);
  if (showCPS) {
    if (Text* label = cpsText.Get()) label->SetText(Format("{0}", rate));
  }
  if (!simulate) return;
  timeForSpeed.push_back(rate);
  // Checked once per frame, so an iteration ends on the first frame at or past its duration and
  // includes that frame's sample.
  if (GameTime() - startIterationTime >= static_cast<float>(iterationForSpeedSecond)) {
    EndIteration();
  }
}

void StaticticController::EndIteration() {
  float low = 0, high = 0, average = 0;
  if (!timeForSpeed.empty()) {
    const auto [lowest, highest] = std::minmax_element(timeForSpeed.begin(), timeForSpeed.end());
    low = *lowest;
    high = *highest;
    average = std::accumulate(timeForSpeed.begin(), timeForSpeed.end(), 0.0f) /
              static_cast<float>(timeForSpeed.size());
  }
  const float rise = average - lastAvg;
  // The first iteration has no earlier average to divide by, so its ratio is 1. Later ones are
  // plain quotients: 12 after 10 gives 1.2.
  const float ratio = lastAvg == 0 ? 1.0f : average / lastAvg;
  Log::Info(
      Format("[Grow Speed: {6}, Speed: {0}] Min: {1}, Avg: {2}, Max: {3}. Increas Avg: +{4}/{5}%",
             currentSpeed, low, average, high, rise, ratio, currentGrowSpeed));
  lastAvg = average;
  timeForSpeed.clear();
  startIterationTime = GameTime();
  currentSpeed += delta;
  // With speeds 1 to 10 and a step of 1, the tenth iteration raises the speed to 11 and falls
  // through to the next regrowth time. The default ranges make 10 x 10 = 100 iterations.
  if (currentSpeed <= maxSpeed) {
    StartIteration();
    return;
  }
  Log::Info("---------------------------------------------------------------");
  currentGrowSpeed += growDelta;
  if (currentGrowSpeed >= growMinSpeed && currentGrowSpeed <= growMaxSpeed) {
    currentSpeed = minSpeed;
    StartIteration();
    return;
  }
  Time::SetTimeScale(1);
  Log::Info("Simulation End");
  simulate = false;
}

TUFT_FIELDS(StaticticController, Component) {
  fields.Field("saws", &StaticticController::saws);
  fields.Field("drones", &StaticticController::drones);
  fields.Field("field", &StaticticController::field);
  fields.Field("timeScaleSimulation", &StaticticController::timeScaleSimulation).Min(0);
  fields.Field("iterationForSpeedSecond", &StaticticController::iterationForSpeedSecond)
      .Unit("seconds of game time")
      .Min(1);
  fields.Field("delta", &StaticticController::delta);
  fields.Field("minSpeed", &StaticticController::minSpeed).Unit("world units per second");
  fields.Field("maxSpeed", &StaticticController::maxSpeed).Unit("world units per second");
  fields.Field("growDelta", &StaticticController::growDelta).Unit("seconds");
  fields.Field("growMinSpeed", &StaticticController::growMinSpeed).Unit("seconds");
  fields.Field("growMaxSpeed", &StaticticController::growMaxSpeed).Unit("seconds");
  fields.Field("isSimulation", &StaticticController::isSimulation);
  fields.Field("showCPS", &StaticticController::showCPS);
  fields.Field("cpsText", &StaticticController::cpsText);
}

}  // namespace tuft
