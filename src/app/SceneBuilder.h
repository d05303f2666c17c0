#pragma once
// The designer's scene "Game", which data/scenes/game.json fills. Before its objects wake this
// gives the main camera the field-coloured background of the app data, and the frame counter at
// the top left its look; the counter draws only in a debug overlay run.
#include <string_view>

#include "app/AppSettings.h"

namespace tuft {

class SceneManager;

class SceneBuilder {
 public:
  static constexpr std::string_view kGameScene = "Game";
  static constexpr const char* kCameraName = "Main Camera";
  static constexpr const char* kFrameCounterName = "Frame Counter";

  SceneBuilder(const AppSettings& settings, bool debugOverlay)
      : settings_(settings), debugOverlay_(debugOverlay) {}

  // Registers "Game" with the scene manager; the settings must outlive it.
  void Register(SceneManager& scenes) const;
  // On the scene file's objects, before they wake; a missing one is logged.
  void Configure() const;

 private:
  const AppSettings& settings_;
  bool debugOverlay_;
};

}  // namespace tuft
