#pragma once
// Builds the designer's scene "Game" from the app data: the main camera with the field-coloured
// background, and the frame counter at the top left, which draws only in a debug overlay run.
#include <string_view>

#include "app/AppSettings.h"

namespace tuft {

class Scene;
class SceneManager;

class SceneBuilder {
 public:
  static constexpr std::string_view kGameScene = "Game";

  SceneBuilder(const AppSettings& settings, bool debugOverlay)
      : settings_(settings), debugOverlay_(debugOverlay) {}

  // Registers "Game" with the scene manager; the settings must outlive it.
  void Register(SceneManager& scenes) const;
  void Build(Scene& scene) const;

 private:
  const AppSettings& settings_;
  bool debugOverlay_;
};

}  // namespace tuft
