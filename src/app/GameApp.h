#pragma once
// One run of the game: installs the culture, reads the app data and the script, opens the store
// and the backend (window or headless), builds the scene "Game" and runs the frame loop, then
// runs the quit hooks, flushes the store and takes the screenshot. Every check that can fail
// runs before the first frame, so a bad script or store never leaves a half-run behind.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppSettings.h"
#include "app/AudioSceneBuilder.h"
#include "app/FieldSceneBuilder.h"
#include "app/GameSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/RewardsSceneBuilder.h"
#include "app/ScriptHost.h"
#include "app/OptionsSceneBuilder.h"
#include "app/ServicesSceneBuilder.h"
#include "app/ShopSceneBuilder.h"
#include "app/ScriptStep.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/core/Object.h"
#include "game/tools/GameplayBotSettings.h"
#include "game/tools/SpeedStatisticSettings.h"

namespace tuft {

class Engine;
class GameplayBot;
class KeyValueStore;
class PanelSceneBuilder;
class PhysicsWorld;
class SceneBuilder;

class GameApp final : public ScriptHost {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The whole run; returns the exit code.
  int Run();
  // Run in its two halves, for a caller that times the frame loop alone: Prepare loads the data
  // and builds the scene (kExitOk, or the exit code of what failed); Loop runs the frames and the
  // quit, once Prepare succeeded.
  int Prepare();
  int Loop();
  // `tuftmire check-data`: reads every designer data file as a start would, without a window,
  // store or frame; every problem is one logged error line. kExitOk when all are sound.
  static int CheckData(const AppOptions& options, std::ostream& out);

  // What the run did, for tools and tests that look at the final state: the engine lives (with
  // its scene after the quit hooks) until the app is destroyed; null when the run did not start.
  long long FramesRun() const { return framesRun_; }
  double ElapsedSeconds() const { return elapsed_; }
  Engine* GameEngine() const { return engine_.get(); }
  // The window or headless backend, once Prepare succeeded.
  Backend* FrameBackend() const { return backend_.get(); }
  // The balancing bot of `--bot` and `simulate`; null without one.
  GameplayBot* Bot() const { return bot_.Get(); }

  bool RunFrames(long long frames) override;
  bool RunSeconds(double seconds) override;
  bool InBackground() const override;
  void SetBackground(bool background) override;
  bool WriteDump(const std::filesystem::path& file, std::string& error) override;

 private:
  // Reads every designer data file, each loader whatever failed before it; every problem is one
  // logged error line. False when any file is unusable.
  bool LoadData(const std::filesystem::path& dataDir, PanelSceneBuilder& panelScene);
  // The balancing tools' settings the command line asked for; false (logged) for a bad file.
  bool LoadTools();
  bool OpenStore();
  bool OpenBackend();
  int Finish(bool failed);
  // Frames until `done` or the end of the run; false once the run is over.
  template <class Done>
  bool RunWhile(Done done);
  void Frame();
  void UpdateBackground();

  AppOptions options_;
  AppSettings settings_;
  std::vector<ScriptStep> script_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<SceneBuilder> sceneBuilder_;
  AudioSceneBuilder audioScene_;
  OptionsSceneBuilder optionsScene_;
  std::unique_ptr<PhysicsWorld> physics_;  // made after the engine, gone before it
  FieldSceneBuilder fieldScene_;
  ProgressSceneBuilder progressScene_;
  RewardsSceneBuilder rewardsScene_;
  bool rewardsDataSound_ = true;
  GameSceneBuilder gameScene_;
  std::unique_ptr<ServicesSceneBuilder> servicesScene_;  // outlives the scene it builds
  ShopSceneBuilder shopScene_;
  AudioDevice audio_;
  std::optional<GameplayBotSettings> botSettings_;
  std::optional<SpeedStatisticSettings> speedSettings_;
  Ref<GameplayBot> bot_;
  BackendEvents events_;
  int clickTargets_ = 0;
  int worldClickTargets_ = 0;
  std::vector<std::string> sceneErrors_;  // of the scene file, found while the scene loads
  double elapsed_ = 0;  // unscaled seconds of the frames run
  // The store's autosave runs on the wall clock: it guards against losing real play, and a
  // headless run of hundreds of game seconds a second would otherwise write the disk as often.
  std::chrono::steady_clock::time_point lastStoreTick_ = std::chrono::steady_clock::now();
  long long framesRun_ = 0;
  bool closing_ = false;
  bool windowInBackground_ = false;
  bool scriptInBackground_ = false;
};

}  // namespace tuft
