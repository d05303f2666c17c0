#pragma once
// A designer's tool that measures the drones' cut rate over a grid of saw speeds and regrowth
// times: for each regrowth time (from growMaxSpeed down by growDelta to growMinSpeed) and each saw
// speed (minSpeed up by delta to maxSpeed) it runs iterationForSpeedSecond seconds of game time
// and logs the minimum, average and maximum cut rate of the frames, one line per combination.
// After the last speed of a regrowth time it logs a separator line and starts the next regrowth
// time at once with the first speed; past the last regrowth time it logs "Simulation End" and
// sets the time scale back to 1.
//
// Added by `--speed-statistics`. Hooks: Start begins the sweep when isSimulation; Update
// samples. With no saws listed it takes the drones of `drones` at every iteration's start.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class DronesContainer;
class GrassField;
class Saw;
class Text;

class StaticticController : public Component {
  TUFT_COMPONENT(StaticticController)
 public:
  StaticticController() { UseFrameHooks(kUpdate); }

  // ---- Designer settings.
  std::vector<Ref<Saw>> saws;
  Ref<DronesContainer> drones;  // the saws to use while `saws` is empty
  Ref<GrassField> field;
  float timeScaleSimulation = 1;
  std::int32_t iterationForSpeedSecond = 600;  // seconds of game time per measurement
  float delta = 1;                             // saw speed step
  float minSpeed = 1;
  float maxSpeed = 10;
  float growDelta = -1;  // regrowth time step, seconds
  float growMinSpeed = 1;
  float growMaxSpeed = 10;
  bool isSimulation = false;
  bool showCPS = true;
  Ref<Text> cpsText;

  void Start() override;
  void Update() override;

  bool Simulating() const { return simulate; }
  float CurrentSpeed() const { return currentSpeed; }
  float CurrentGrowSpeed() const { return currentGrowSpeed; }

 private:
  void StartIteration();
  void EndIteration();

  bool simulate = false;
  float currentSpeed = 0;
  float currentGrowSpeed = 0;
  float startIterationTime = 0;
  float lastAvg = 0;
  std::vector<float> timeForSpeed;
};

}  // namespace tuft
