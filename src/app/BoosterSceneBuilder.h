#pragma once
// The booster and first-run part of the scene "Game": the income booster's round button at the
// right edge of the HUD (idle face "x2", active face with the mm:ss countdown, shown and hidden
// by its animator's "Show"), the first-run hint over the field (a fingertip sweeping across with
// the line "Drag to cut the grass", on a canvas of its own below the HUD; it takes no presses),
// and the rating window, built hidden. Builds after the progress part (it uses its "Hud Canvas")
// and before the economy part, which links the game controller to the booster and the rating
// window. Adds the dump sections "booster" and "tutorial".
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
