// The shipped scene's layouts for the window's shape: a portrait window keeps the scene file's
// placements, a landscape one puts the upgrade list in a column on the right and the balance,
// the level bar and the boosters around the field, and a resize switches between them live.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BoosterSceneBuilder.h"
#include "app/FieldCameraFit.h"
#include "app/PanelSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/RewardsSceneBuilder.h"
#include "app/SceneData.h"
#include "app/ScreenLayouts.h"
#include "app/ShopSceneBuilder.h"
#include "boosters/GrowBuster.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;

class ScreenLayoutsSceneTest : public ::testing::Test {
 protected:
  ScreenLayoutsSceneTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
    Screen::SetSize(540, 960);
    std::string error;
    EXPECT_TRUE(progress.Load(TUFT_DATA_DIR, 1, error)) << error;
    EXPECT_TRUE(shop.Load(TUFT_DATA_DIR, error)) << error;
    EXPECT_TRUE(rewards.Load(TUFT_DATA_DIR, error)) << error;
    std::vector<std::string> sceneErrors;
    EXPECT_TRUE(LoadTemplates(TUFT_DATA_DIR, sceneErrors));
    engine.Scenes().RegisterScene("Game", [&](Scene& scene) {
      EXPECT_TRUE(LoadGameScene(TUFT_DATA_DIR, scene, sceneErrors, [&] { shop.Configure(); }));
      progress.Build(scene);
      panel.Build(scene, {}, 1);
      BoosterSceneBuilder::Build(scene);
      rewards.Build(scene);
    });
    engine.Scenes().LoadSceneNow("Game");
    layouts = FindObjectOfType<ScreenLayouts>();
    fit = FindObjectOfType<FieldCameraFit>();
    Frames(2);
  }
  ~ScreenLayoutsSceneTest() override { PlayerPrefs::SetStore(nullptr); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  void Resize(int width, int height) {
    Screen::SetSize(width, height);
    Frames(2);
  }
  static Rect On(const char* path) {
    GameObject* object = FindGameObject(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? RectTransform::Of(*object).GetWorldRect() : Rect{};
  }
  static bool Inside(Rect inner, Rect outer) {
    constexpr float kSlack = 0.5f;
    return inner.XMin() >= outer.XMin() - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
           inner.YMin() >= outer.YMin() - kSlack && inner.YMax() <= outer.YMax() + kSlack;
  }
  static bool Apart(Rect a, Rect b) {
    return a.XMax() <= b.XMin() || b.XMax() <= a.XMin() || a.YMax() <= b.YMin() ||
           b.YMax() <= a.YMin();
  }
  static Rect ScreenRect() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  LogCapture log;
  Engine engine;
  ProgressSceneBuilder progress;
  PanelSceneBuilder panel;
  ShopSceneBuilder shop;
  RewardsSceneBuilder rewards;
  ScreenLayouts* layouts = nullptr;
  FieldCameraFit* fit = nullptr;
};

// The interface parts a landscape window places around the field.
constexpr const char* kAroundTheField[] = {"Hud Canvas/Money", "Hud Canvas/LevelBar",
                                           "Hud Canvas/IncomeBuster",
                                           "Hud Canvas/Options Corner"};

TEST_F(ScreenLayoutsSceneTest, LandscapeWindowsSetThePanelBesideTheFieldAndTheHudAroundIt) {
  ASSERT_NE(layouts, nullptr);
  ASSERT_NE(fit, nullptr);
  EXPECT_FALSE(log.ContainsText("[ScreenLayouts")) << "every placed object is in the scene";
  for (const auto [width, height] : {std::pair{1000, 600}, {1600, 900}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Resize(width, height);
    EXPECT_EQ(layouts->Active(), "Landscape");
    const Rect field = fit->FieldScreenRect();
    const Rect list = On("Upgrade Panel/List");
    EXPECT_NEAR(list.XMax(), static_cast<float>(width), 0.5f) << "a column at the right edge";
    EXPECT_NEAR(list.height, static_cast<float>(height), 0.5f) << "from top to bottom";
    EXPECT_LE(field.XMax(), list.XMin()) << "the field stays left of the column";
    EXPECT_TRUE(Inside(field, ScreenRect()));
    for (const char* path : kAroundTheField) {
      const Rect part = On(path);
      EXPECT_TRUE(Inside(part, ScreenRect())) << path;
      EXPECT_TRUE(Apart(part, field)) << path << " leaves the field free";
      EXPECT_TRUE(Apart(part, list)) << path << " stays off the list";
      // Near the field, not out at a far edge of the window.
      EXPECT_LT(part.XMin() - field.XMax(), 0.2f * field.width) << path;
    }
    const Rect money = On("Hud Canvas/Money");
    EXPECT_NEAR(money.Center().x, field.Center().x, 0.5f) << "the balance tops the field";
    EXPECT_GE(money.YMin(), field.YMax());
    EXPECT_TRUE(Apart(money, On("Hud Canvas/LevelBar")));
    const Rect window = On("Hud Canvas/OfflineWindow/Panel");
    EXPECT_NEAR(window.Center().x, field.Center().x, 0.5f) << "windows open over the field";
  }
}

TEST_F(ScreenLayoutsSceneTest, AResizeSwitchesLiveAndPortraitGetsTheSceneFilePlacementsBack) {
  ASSERT_NE(layouts, nullptr);
  EXPECT_EQ(layouts->Active(), "Portrait");
  // The scene file's placements; the boosters pulse, so their world rectangles would not do.
  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const Placement&) const = default;
  };
  auto placementOf = [](const char* path) {
    GameObject* object = FindGameObject(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return Placement{};
    const RectTransform& r = RectTransform::Of(*object);
    return Placement{r.AnchorMin(), r.AnchorMax(), r.Pivot(), r.SizeDelta(), r.AnchoredPosition()};
  };
  const char* paths[] = {"Hud Canvas/Money",     "Hud Canvas/LevelBar",
                         "Hud Canvas/IncomeBuster", "Upgrade Panel/List",
                         "Hud Canvas/Field Area",   "Hud Canvas/Options Corner",
                         "Hud Canvas/OfflineWindow/Panel"};
  std::vector<Placement> portrait;
  for (const char* path : paths) portrait.push_back(placementOf(path));
  const Rect list = On("Upgrade Panel/List");
  const Rect portraitField = fit->FieldScreenRect();
  // In portrait the list fills the lower part of the window under the field.
  EXPECT_NEAR(list.width, 540, 0.5f);
  EXPECT_LE(list.YMax(), portraitField.YMin() + 0.5f);

  // The rain booster slides in while the window is wide; the layouts leave its slide alone.
  auto* grow = FindObjectOfType<GrowBuster>();
  ASSERT_NE(grow, nullptr);
  Resize(1920, 1080);
  EXPECT_EQ(layouts->Active(), "Landscape");
  EXPECT_GT(fit->FieldScreenRect().height, 1.5f * portraitField.height) << "the field grows";
  RectTransform& growRect = RectTransform::Of(grow->gameObject());
  growRect.SetAnchoredPosition({grow->xShow, growRect.AnchoredPosition().y});
  Resize(1080, 1920);
  EXPECT_EQ(layouts->Active(), "Portrait");
  EXPECT_FLOAT_EQ(growRect.AnchoredPosition().x, grow->xShow);

  // Wide enough, but too small to leave the field room beside the list.
  Resize(800, 590);
  EXPECT_EQ(layouts->Active(), "Portrait");
  Resize(1000, 600);
  EXPECT_EQ(layouts->Active(), "Landscape");

  Resize(540, 960);
  for (std::size_t i = 0; i < std::size(paths); ++i) {
    EXPECT_TRUE(placementOf(paths[i]) == portrait[i]) << paths[i];
  }
  EXPECT_EQ(fit->FieldScreenRect(), portraitField);
}

}  // namespace
}  // namespace tuft
