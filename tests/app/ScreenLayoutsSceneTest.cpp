// The shipped scene's layouts for the window's shape: a portrait window keeps the scene file's
// placements, a squarer or wider one puts the upgrade list in a column on the right and the
// balance, the level bar, the boosters and the cheat buttons around the field, and a resize
// switches between them live.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BoosterSceneBuilder.h"
#include "app/FieldCameraFit.h"
#include "app/FieldSceneBuilder.h"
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
    // The shipped field's shape, as the field's builder gives the camera: the placements around
    // the field are only right for the field they go around.
    FieldSceneBuilder field;
    EXPECT_TRUE(field.Load(TUFT_DATA_DIR, error)) << error;
    const FieldData::FieldSceneData& data = field.Data();
    const float rim = data.arena.wallThickness + data.field.groundMargin;
    if (fit) {
      fit->halfExtents = data.ArenaHalfExtents() + Vector2{rim, rim};
      fit->margin = data.field.cameraMargin;
    }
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

// The interface parts a window beside the list places around the field.
constexpr const char* kAroundTheField[] = {"Hud Canvas/Money", "Hud Canvas/LevelBar",
                                           "Hud Canvas/IncomeBuster", "Hud Canvas/Options Corner"};
constexpr const char* kSeen[] = {"Hud Canvas/Money",          "Hud Canvas/LevelBar/LevelLabel",
                                 "Hud Canvas/LevelBar/Track", "Hud Canvas/LevelBar/LevelUpButton",
                                 "Hud Canvas/IncomeBuster",   "Hud Canvas/Options Corner/Options"};
constexpr const char* kCheats[] = {
    "Cheats Canvas/IncreaseMoneyButton", "Cheats Canvas/PermanentLevelButton",
    "Cheats Canvas/FieldUpButton", "Cheats Canvas/FieldDownButton", "Cheats Canvas/NoAdsOffButton"};
constexpr const char* kWindows[] = {
    "Hud Canvas/LevelUpWindow/Panel",    "Hud Canvas/OfflineWindow/Panel",
    "Hud Canvas/GrowBusterWindow/Panel", "Hud Canvas/FlyingMoneyWindow/Panel",
    "Hud Canvas/RateWindow/Panel",       "Restart Window Canvas/RestartWindow/Panel"};

// Every window from nearly square to 16:9 sets the list beside the field, whole rows in a column
// at the right edge, and the rest around the field: inside the window, nothing over anything,
// the boosters and the cheat buttons beside the field, and no wide strip of bare grass on either
// side of the field's group.
TEST_F(ScreenLayoutsSceneTest, WindowsFromSquareToWideSetTheListBesideTheFieldAndTheHudAroundIt) {
  ASSERT_NE(layouts, nullptr);
  ASSERT_NE(fit, nullptr);
  EXPECT_FALSE(log.ContainsText("[ScreenLayouts")) << "every placed object is in the scene";
  for (const char* path : kCheats) FindGameObject(path)->SetActive(true);
  auto* grow = FindObjectOfType<GrowBuster>();
  ASSERT_NE(grow, nullptr);
  RectTransform& growRect = RectTransform::Of(grow->gameObject());
  growRect.SetAnchoredPosition({grow->xShow, growRect.AnchoredPosition().y});
  const float rowWidth = nlohmann::json::parse(
      std::ifstream(std::string(TUFT_DATA_DIR) +
                    "/templates/upgrade_button.json"))["rectTransform"]["sizeDelta"][0];
  struct Shape {
    int width, height;
    const char* layout;
  } shapes[] = {{1000, 600, "Landscape"}, {1600, 900, "Wide"},       {1920, 1080, "Wide"},
                {1280, 720, "Wide"},      {1000, 1000, "Landscape"}, {1200, 1000, "Landscape"},
                {1024, 768, "Landscape"}, {1440, 900, "Wide"},       {1500, 1000, "Landscape"},
                {800, 590, "Compact"},    {920, 1000, "Compact"}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Resize(shape.width, shape.height);
    EXPECT_EQ(layouts->Active(), shape.layout);
    const Rect field = fit->FieldScreenRect();
    const Rect list = On("Upgrade Panel/List");
    EXPECT_NEAR(list.XMax(), static_cast<float>(shape.width), 0.5f) << "a column at the right edge";
    EXPECT_NEAR(list.height, static_cast<float>(shape.height), 0.5f) << "from top to bottom";
    EXPECT_GE(RectTransform::Of(*FindGameObject("Upgrade Panel/List")).Size().x, rowWidth)
        << "rows are whole";
    EXPECT_LE(field.XMax(), list.XMin()) << "the field stays left of the column";
    EXPECT_TRUE(Inside(field, ScreenRect()));

    // What a player sees of each: the level bar's and the options corner's own rectangles are
    // wider than what they draw.
    std::vector<std::pair<const char*, Rect>> parts;
    for (const char* path : kSeen) parts.emplace_back(path, On(path));
    for (const char* path : kCheats) parts.emplace_back(path, On(path));
    parts.emplace_back("Hud Canvas/GrowBuster", growRect.GetWorldRect());
    float groupRight = field.XMax();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto& [path, part] = parts[i];
      EXPECT_TRUE(Inside(part, ScreenRect())) << path;
      EXPECT_TRUE(Apart(part, field)) << path << " leaves the field free";
      EXPECT_TRUE(Apart(part, list)) << path << " stays off the list";
      for (std::size_t k = i + 1; k < parts.size(); ++k) {
        EXPECT_TRUE(Apart(part, parts[k].second)) << path << " and " << parts[k].first;
      }
      if (part.XMin() >= field.XMax()) groupRight = std::max(groupRight, part.XMax());
    }
    for (const char* path : {"Hud Canvas/IncomeBuster", "Cheats Canvas/NoAdsOffButton"}) {
      EXPECT_LT(On(path).XMin() - field.XMax(), 0.1f * field.width) << path << " beside the field";
    }
    const Rect rain = growRect.GetWorldRect();
    EXPECT_LE(rain.XMax(), field.XMin()) << "the rain booster comes in left of the field";
    EXPECT_LT(field.XMin() - rain.XMax(), 0.35f * field.width) << "no bare strip on the left";
    EXPECT_LT(list.XMin() - groupRight, 0.35f * field.width) << "no bare strip on the right";

    const Rect parked = On("Hud Canvas/FlyingMoney");
    EXPECT_TRUE(parked.width * parked.height == 0 || Apart(parked, ScreenRect()))
        << "the flying money waits out of sight, wherever the field is";

    const Rect money = On("Hud Canvas/Money");
    EXPECT_NEAR(money.Center().x, field.Center().x, 0.5f) << "the balance tops the field";
    EXPECT_GE(money.YMin(), field.YMax());
    for (const char* path : kWindows) {
      const Rect window = On(path);
      EXPECT_NEAR(window.Center().x, field.Center().x, 0.5f) << path << " opens over the field";
      EXPECT_TRUE(Inside(window, ScreenRect())) << path << " opens whole";
    }
  }
}

// Portrait windows wider than 9:16 keep the list under the field, with the income booster
// beside the field instead of out at the window's edge.
TEST_F(ScreenLayoutsSceneTest, TallWindowsKeepTheIncomeBoosterBesideTheField) {
  ASSERT_NE(layouts, nullptr);
  for (const auto [width, height] : {std::pair{600, 1000}, {768, 1024}, {900, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Resize(width, height);
    EXPECT_EQ(layouts->Active(), "Tall");
    const Rect field = fit->FieldScreenRect();
    const Rect booster = On("Hud Canvas/IncomeBuster");
    EXPECT_TRUE(Inside(booster, ScreenRect()));
    EXPECT_GE(booster.XMin(), field.XMax());
    EXPECT_LT(booster.XMin() - field.XMax(), 0.1f * field.width) << "beside the field";
    EXPECT_TRUE(Apart(booster, On("Hud Canvas/LevelBar/LevelUpButton")));
    EXPECT_LE(On("Upgrade Panel/List").YMax(), field.YMin() + 0.5f) << "the list stays below";
  }
  Resize(540, 960);
  EXPECT_EQ(layouts->Active(), "Portrait");
}

TEST_F(ScreenLayoutsSceneTest, AResizeSwitchesLiveAndPortraitGetsTheSceneFilePlacementsBack) {
  ASSERT_NE(layouts, nullptr);
  EXPECT_EQ(layouts->Active(), "Portrait");
  // The scene file's placements; the boosters pulse, so their world rectangles would not do.
  // An anchored position the layouts leave alone is read back from the local position each time
  // the anchors move, so after many switches it may differ in its last bits.
  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const Placement& o) const {
      auto near = [](Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
      };
      return anchorMin == o.anchorMin && anchorMax == o.anchorMax && pivot == o.pivot &&
             sizeDelta == o.sizeDelta && near(anchoredPosition, o.anchoredPosition);
    }
  };
  auto placementOf = [](const char* path) {
    GameObject* object = FindGameObject(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return Placement{};
    const RectTransform& r = RectTransform::Of(*object);
    return Placement{r.AnchorMin(), r.AnchorMax(), r.Pivot(), r.SizeDelta(), r.AnchoredPosition()};
  };
  const char* paths[] = {"Hud Canvas/Money",
                         "Hud Canvas/LevelBar",
                         "Hud Canvas/IncomeBuster",
                         "Upgrade Panel/List",
                         "Upgrade Panel/Background",
                         "Hud Canvas/Field Area",
                         "Hud Canvas/Options Corner",
                         "Hud Canvas/OfflineWindow/Panel",
                         "Cheats Canvas/NoAdsOffButton"};
  auto placements = [&] {
    std::vector<Placement> all;
    for (const char* path : paths) all.push_back(placementOf(path));
    return all;
  };
  const std::vector<Placement> portrait = placements();
  const Rect list = On("Upgrade Panel/List");
  const Rect portraitField = fit->FieldScreenRect();
  // In portrait the list fills the lower part of the window under the field.
  EXPECT_NEAR(list.width, 540, 0.5f);
  EXPECT_LE(list.YMax(), portraitField.YMin() + 0.5f);

  // The rain booster slides in while the window is wide; the layouts leave its slide alone.
  auto* grow = FindObjectOfType<GrowBuster>();
  ASSERT_NE(grow, nullptr);
  Resize(1920, 1080);
  EXPECT_EQ(layouts->Active(), "Wide");
  EXPECT_GT(fit->FieldScreenRect().height, 1.5f * portraitField.height) << "the field grows";
  RectTransform& growRect = RectTransform::Of(grow->gameObject());
  growRect.SetAnchoredPosition({grow->xShow, growRect.AnchoredPosition().y});
  Resize(1080, 1920);
  EXPECT_EQ(layouts->Active(), "Portrait");
  EXPECT_FLOAT_EQ(growRect.AnchoredPosition().x, grow->xShow);

  // Every shape, once one way and once back: each comes back exactly as it was, whatever layout
  // the window had before. 700 x 600 is too small for the list beside any field and keeps it
  // under the field.
  struct Visit {
    int width, height;
    std::string layout;
    std::vector<Placement> placements;
    Rect field, list;
  };
  std::vector<Visit> visits;
  constexpr std::pair<int, int> kShapes[] = {
      {1920, 1080}, {1000, 1000}, {800, 590},  {720, 1560},  {1600, 900}, {1024, 768}, {700, 600},
      {1000, 600},  {1200, 1000}, {900, 1000}, {1080, 1920}, {920, 1000}, {1280, 720}};
  for (const auto [width, height] : kShapes) {
    Resize(width, height);
    visits.push_back({width, height, layouts->Active(), placements(), fit->FieldScreenRect(),
                      On("Upgrade Panel/List")});
  }
  EXPECT_EQ(visits[6].layout, "Tall");
  for (auto visit = visits.rbegin(); visit != visits.rend(); ++visit) {
    SCOPED_TRACE(std::to_string(visit->width) + "x" + std::to_string(visit->height));
    Resize(visit->width, visit->height);
    EXPECT_EQ(layouts->Active(), visit->layout);
    const std::vector<Placement> now = placements();
    for (std::size_t i = 0; i < std::size(paths); ++i) {
      EXPECT_TRUE(now[i] == visit->placements[i]) << paths[i];
    }
    EXPECT_EQ(fit->FieldScreenRect(), visit->field);
    EXPECT_EQ(On("Upgrade Panel/List"), visit->list) << "the interface's scale too";
  }

  Resize(540, 960);
  const std::vector<Placement> again = placements();
  for (std::size_t i = 0; i < std::size(paths); ++i) {
    EXPECT_TRUE(again[i] == portrait[i]) << paths[i];
  }
  EXPECT_EQ(fit->FieldScreenRect(), portraitField);
  EXPECT_EQ(On("Upgrade Panel/List"), list);
}

}  // namespace
}  // namespace tuft
