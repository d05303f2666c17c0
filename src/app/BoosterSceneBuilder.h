#pragma once
// The booster and first-run part of the scene "Game". The scene file holds the income booster's
// round button at the right edge of the HUD (idle face "x2", active face with the mm:ss
// countdown, shown and hidden by its animator's "Show") and the first-run hint over the field (a
// fingertip sweeping across with the line "Drag to cut the grass", on a canvas of its own below
// the HUD); this part clones the rating window, hidden, over the rest of the HUD, and adds the
// dump sections "booster" and "tutorial". Builds before the economy part, which links the game
// controller to the booster and the rating window.
namespace tuft {

class Scene;

class BoosterSceneBuilder {
 public:
  static constexpr const char* kHudCanvasName = "Hud Canvas";
  static constexpr const char* kButtonName = "IncomeBuster";
  static constexpr const char* kTutorialName = "Tutorial";
  static constexpr const char* kRateWindowName = "RateWindow";
  static constexpr const char* kRateWindowTemplate = "Rate Window";

  static void Build(Scene& scene);
};

}  // namespace tuft
