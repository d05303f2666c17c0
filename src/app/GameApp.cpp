#include "app/GameApp.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/BoosterSceneBuilder.h"
#include "app/BotSceneBuilder.h"
#include "app/DumpWriter.h"
#include "app/PanelSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/SceneBuilder.h"
#include "app/SceneData.h"
#include "app/SceneLookup.h"
#include "app/ScreenLayouts.h"
#include "app/TranslationCheck.h"
#include "app/UiClickLocator.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/backend/ClickTargets.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Reachability.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFolder.h"
#include "engine/text/Culture.h"
#include "engine/text/Localization.h"
#include "engine/time/Clock.h"
#include "game/EconomyData.h"
#include "game/tools/GameplayBot.h"
#include "game/tools/GameplayBotSettings.h"
#include "game/tools/SpeedStatisticSettings.h"
#include "ui/UpgradeFormatCheck.h"
#include "utilities/particles/ParticleEffectsControllerData.h"

namespace tuft {
namespace {
// Frame lengths add up in floating point: a run of S seconds must not take one frame too many.
constexpr double kTimeTolerance = 1e-6;
constexpr const char* kLocalizationFolder = "localization";
// A kill loses what was earned since the last commit: about a second of wall time at most (the
// money's batched change goes into every commit).
constexpr float kAutosavePeriod = 1.0f;
constexpr const char* kEffectsCatalogue = "particles/effects.json";

// A loader's text holds one problem a line; each is its own error.
void LogErrorLines(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) Log::Error(text.substr(start, end - start));
    start = end + 1;
  }
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
  events_.backgroundChanged = [this](bool background) {
    windowInBackground_ = background;
    UpdateBackground();
  };
  events_.closeRequested = [this] { closing_ = true; };
  clickTargets_ = ClickTargets::Add(LocateUiObject);
  worldClickTargets_ = ClickTargets::Add(LocateWorldObject);
}

// Scene objects go first: their OnDestroy may still write to the store, which flushes last.
GameApp::~GameApp() {
  ClickTargets::Remove(clickTargets_);
  ClickTargets::Remove(worldClickTargets_);
  physics_.reset();
  engine_.reset();
  servicesScene_.reset();
  audio_.Close();
  backend_.reset();
  if (store_) PlayerPrefs::SetStore(nullptr);
  store_.reset();
}

int GameApp::Run() {
  const int prepared = Prepare();
  return prepared == kExitOk ? Loop() : prepared;
}

int GameApp::Prepare() {
  if (options_.culture) {
    if (!Culture::SetCurrent(*options_.culture)) return kExitUsage;
  } else {
    Culture::SetCurrent(Culture::FromEnvironment());
  }
  Reachability::SetForcedOffline(options_.offline);
  // The wall clock runs on from the asked local moment, so a run can start at 18:00 anywhere.
  if (options_.startTime) Clock::Advance((options_.startTime->ToUniversal() - Clock::UtcNow()).TotalSeconds());
  if (options_.script) {
    std::vector<std::string> errors;
    if (!LoadScript(*options_.script, script_, errors)) {
      // Each bad line is one error; nothing of the script has run.
      for (const std::string& problem : errors) {
        Log::Error("[Script] " + options_.script->string() + " " + problem);
      }
      return kExitFailure;
    }
  }
  // A bad bot file is the caller's mistake, like a bad option: nothing has run yet.
  if (!LoadTools()) return kExitUsage;
  engine_ = std::make_unique<Engine>();
  physics_ = std::make_unique<PhysicsWorld>(*engine_);
  // Kept by the scene-loaded handler below, the one place that uses it.
  auto panelScene = std::make_shared<PanelSceneBuilder>();
  // Before the store opens: unusable data leaves no save behind.
  const std::filesystem::path dataDir = options_.dataDir.value_or(TUFT_DATA_DIR);
  if (!LoadData(dataDir, *panelScene)) return kExitFailure;
  std::vector<std::string> templateErrors;
  if (!LoadTemplates(dataDir, templateErrors)) {
    for (const std::string& problem : templateErrors) Log::Error(problem);
    return kExitFailure;
  }
  if (!OpenStore()) return kExitFailure;
  std::uint64_t seed = 0;
  if (options_.seed) {
    seed = *options_.seed;
  } else {
    std::random_device entropy;
    seed = (static_cast<std::uint64_t>(entropy()) << 32) | entropy();
    Log::Info("Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
              " repeats this run).");
  }
  engine_->Rng().Seed(seed);
  if (!OpenBackend()) return kExitFailure;
  engine_->SetRenderer(backend_->Renderer());
  sceneBuilder_ = std::make_unique<SceneBuilder>(settings_, options_.debugOverlay);
  sceneBuilder_->Register(engine_->Scenes());
  // Headless runs stay silent unless SDL_AUDIODRIVER asks for a driver (disk, to listen).
  if (options_.headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  audio_.Open();
  servicesScene_ = std::make_unique<ServicesSceneBuilder>(!options_.noHost);
  // The designer's objects first, given what other data files hold before they wake: the
  // builders below look some of them up. The store wakes before the interface, whose no-ads
  // button looks it up when it wakes.
  engine_->Scenes().SceneLoaded.Add([this, dataDir](Scene& scene) {
    const bool loaded = LoadGameScene(dataDir, scene, sceneErrors_, [this] {
      sceneBuilder_->Configure();
      shopScene_.Configure();
      audioScene_.Configure();
      fieldScene_.Configure();
    });
    if (loaded) audioScene_.ApplyStoredSwitch();
  });
  optionsScene_.OpenServices(options_.headless);
  // The interface with the global level and offline income, then the game controller, which
  // links itself to all of them and to the field.
  engine_->Scenes().SceneLoaded.Add([this, panelScene](Scene& scene) {
    progressScene_.Build(scene);
    panelScene->Build(scene, gameScene_.Data().upgrades, gameScene_.Data().stages.size());
    BoosterSceneBuilder::Build(scene);
    rewardsScene_.Build(scene);
    gameScene_.Build(fieldScene_.GrassTemplates(), options_.cheats,
                     options_.drones.value_or(0));
    // Every canvas is in by now, so the scene file's layout for the window's shape scales and
    // places them all from the first frame, and the field fills the room it leaves.
    if (auto* layouts = SceneComponent<ScreenLayouts>("Screen Layouts", "GameApp - Prepare")) {
      layouts->Apply();
    }
  });
  // The balancing tools come last: they link themselves to every other part.
  engine_->Scenes().SceneLoaded.Add([this](Scene& scene) {
    if (botSettings_) bot_ = BotSceneBuilder::BuildBot(scene, *botSettings_);
    if (speedSettings_) BotSceneBuilder::BuildSpeedStatistic(scene, *speedSettings_);
  });
  engine_->Scenes().LoadSceneNow(SceneBuilder::kGameScene);
  if (!sceneErrors_.empty()) {
    for (const std::string& problem : sceneErrors_) Log::Error(problem);
    return kExitFailure;
  }
  TranslationCheck::Run(Localization::Instance());
  return kExitOk;
}

int GameApp::CheckData(const AppOptions& options, std::ostream& out) {
  Culture::SetCurrent(Culture::FromEnvironment());
  GameApp app(options);
  app.engine_ = std::make_unique<Engine>();
  const std::filesystem::path dataDir = options.dataDir.value_or(TUFT_DATA_DIR);
  PanelSceneBuilder panel;
  bool ok = app.LoadData(dataDir, panel);
  ok = ok && app.rewardsDataSound_;
  // Bursts that no part of the scene loads yet are designer data all the same.
  std::string error;
  if (!Utilities::Particles::ParticleEffectsControllerData::Load(
          dataDir / kEffectsCatalogue, dataDir / FieldSceneBuilder::kParticleTemplates, error)) {
    ok = false;
    LogErrorLines(error);
  }
  std::vector<std::string> sceneErrors;
  if (!CheckSceneData(dataDir, sceneErrors)) {
    ok = false;
    for (const std::string& problem : sceneErrors) Log::Error(problem);
  }
  if (!ok) return kExitFailure;
  out << "Every data file in " << dataDir.string() << " is sound.\n";
  return kExitOk;
}

bool GameApp::LoadData(const std::filesystem::path& dataDir, PanelSceneBuilder& panelScene) {
  bool ok = true;
  // Every loader runs, whatever failed before it, so that one start names every problem.
  auto check = [&ok](bool loaded, const std::string& error) {
    if (loaded) return;
    ok = false;
    LogErrorLines(error);
  };
  std::string error;
  check(AppSettings::Load(dataDir, settings_, error), error);
  // The language follows the culture installed before.
  Localization& localization = Localization::Instance();
  localization.Clear();
  const bool translations = localization.LoadDirectory(dataDir / kLocalizationFolder);
  ok = translations && ok;
  check(audioScene_.Load(dataDir, error), error);
  check(shopScene_.Load(dataDir, error), error);
  const bool field = fieldScene_.Load(dataDir, error);
  check(field, error);
  // Without the field's grass templates the economy is checked against the kinds there must be.
  const bool economy = gameScene_.Load(
      dataDir, field ? fieldScene_.GrassTemplates().size() : FieldData::kGrassKinds, error);
  check(economy, error);
  if (economy && translations) {
    for (const std::string& line : CheckUpgradeFormats(
             gameScene_.Data().upgrades,
             dataDir / EconomyData::kFolder / EconomyData::kUpgradesFile,
             dataDir / kLocalizationFolder)) {
      check(false, line);
    }
  }
  check(progressScene_.Load(dataDir, economy ? gameScene_.Data().stages.size() : 1, error), error);
  check(panelScene.Load(dataDir, error), error);
  // A faulty reward piece is left out of the game instead of stopping it; check-data fails on it.
  rewardsDataSound_ = rewardsScene_.Load(dataDir, error);
  if (!rewardsDataSound_) LogErrorLines(error);
  return ok;
}

bool GameApp::LoadTools() {
  const std::filesystem::path dataDir = options_.dataDir.value_or(TUFT_DATA_DIR);
  std::string error;
  if (options_.bot) {
    botSettings_ = GameplayBotSettings::LoadFile(
        options_.botFile.value_or(dataDir / GameplayBotSettings::kFile), error);
    if (!botSettings_) {
      LogErrorLines(error);
      return false;
    }
  }
  if (options_.speedStatistics) {
    speedSettings_ = SpeedStatisticSettings::LoadFile(dataDir / SpeedStatisticSettings::kFile, error);
    if (!speedSettings_) {
      LogErrorLines(error);
      return false;
    }
  }
  return true;
}

bool GameApp::OpenStore() {
  const std::filesystem::path folder = options_.saveDir.value_or(SaveFolder::Default());
  StoreOpenResult opened = KeyValueStore::Open(SaveFolder::StoreFile(folder));
  if (!opened) {
    Log::Error(opened.error);
    return false;
  }
  store_ = std::move(opened.store);
  store_->SetAutosavePeriod(kAutosavePeriod);
  PlayerPrefs::SetStore(store_.get());
  return true;
}

bool GameApp::OpenBackend() {
  const WindowSize size =
      options_.size.value_or(WindowSize{settings_.windowWidth, settings_.windowHeight});
  if (options_.headless) {
    backend_ = std::make_unique<HeadlessBackend>(
        HeadlessSettings{size.width, size.height, options_.realtime});
    return true;
  }
  WindowSettings settings;
  settings.title = settings_.windowTitle;
  settings.width = size.width;
  settings.height = size.height;
  settings.paced = !options_.unpaced;
  // The window opens where it stood when the last run ended; --size keeps its own size.
  if (const std::optional<WindowPlacement> saved = WindowPlacements::Load()) {
    settings.x = saved->x;
    settings.y = saved->y;
    if (!options_.size) {
      settings.width = saved->width;
      settings.height = saved->height;
      settings.fitSize = true;
    }
  }
  std::string error;
  auto window = WindowBackend::Create(settings, error);
  if (!window) {
    Log::Error(error);
    return false;
  }
  Log::Info("Window renderer: " + window->RendererName() + ".");
  backend_ = std::move(window);
  return true;
}

int GameApp::Loop() {
  bool failed = false;
  ScriptRunner::Outcome outcome = ScriptRunner::Outcome::Finished;
  if (options_.script) {
    ScriptRunner runner(*this);
    outcome = runner.Run(script_);
    failed = runner.Failed();
  }
  if (outcome == ScriptRunner::Outcome::Finished && !closing_) {
    if (scriptInBackground_ && options_.seconds) {
      Log::Warning("[Script] The script ended with the app in the background; the run ends "
                   "here instead of running on to --seconds.");
    } else if (options_.seconds) {
      const double total = *options_.seconds;
      RunWhile([&] { return elapsed_ < total - kTimeTolerance; });
    } else if (!options_.script) {
      if (backend_->IsHeadless()) {
        Log::Info("Running headless until interrupted (Ctrl+C); --seconds S ends the run.");
      }
      RunWhile([] { return true; });
    }
  }
  return Finish(failed);
}

int GameApp::Finish(bool failed) {
  if (const auto* window = dynamic_cast<const WindowBackend*>(backend_.get())) {
    if (const std::optional<WindowPlacement> placement = window->Placement()) {
      WindowPlacements::Save(*placement);
    }
  }
  engine_->Quit();
  Log::FlushRepeats();
  if (!store_->Flush()) failed = true;
  if (options_.screenshot) {
    std::string error;
    if (!backend_->SaveScreenshot(*options_.screenshot, error)) {
      Log::Error(error);
      failed = true;
    }
  }
  return failed ? kExitFailure : kExitOk;
}

template <class More>
bool GameApp::RunWhile(More more) {
  while (more()) {
    backend_->PumpEvents(events_, windowInBackground_);
    optionsScene_.Deliver();
    if (closing_) return false;
    if (windowInBackground_) continue;
    if (scriptInBackground_) return true;
    Frame();
  }
  return !closing_;
}

void GameApp::Frame() {
  const float delta = backend_->NextFrameDelta();
  engine_->Frame(delta);
  // A phone's app comes to the foreground as it starts, and the scene hears of it once its first
  // frame has run: the game counts that first notice as the start, not as a return.
  if (framesRun_ == 0 && !engine_->Paused()) engine_->SetPaused(false);
  const auto now = std::chrono::steady_clock::now();
  store_->Tick(std::chrono::duration<float>(now - lastStoreTick_).count());
  lastStoreTick_ = now;
  elapsed_ += delta;
  ++framesRun_;
}

bool GameApp::RunFrames(long long frames) {
  const long long target = framesRun_ + frames;
  return RunWhile([&] { return framesRun_ < target; });
}

bool GameApp::RunSeconds(double seconds) {
  const double target = elapsed_ + seconds;
  return RunWhile([&] { return elapsed_ < target - kTimeTolerance; });
}

bool GameApp::InBackground() const { return scriptInBackground_; }

void GameApp::SetBackground(bool background) {
  scriptInBackground_ = background;
  UpdateBackground();
}

void GameApp::UpdateBackground() {
  const bool background = windowInBackground_ || scriptInBackground_;
  if (background == engine_->Paused()) return;
  engine_->SetPaused(background);
  if (background) {
    store_->Flush();
  } else {
    backend_->RestartPacing();
  }
}

bool GameApp::WriteDump(const std::filesystem::path& file, std::string& error) {
  return DumpWriter::Write(*store_, file, error);
}

}  // namespace tuft
