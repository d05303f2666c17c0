// The floating "+" labels of the balance in the assembled interface: where they start, what they
// draw under, and that a steady income keeps them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/BoosterSceneBuilder.h"
#include "app/PanelSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/SceneData.h"
#include "app/ShopSceneBuilder.h"
#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "ui/RateWindow.h"
#include "ui/ScoreView.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;

// The shipped interface (balance, level bar, reward windows, booster, rate window and the
// new-field confirmation) at the default window size.
class MoneyPartsSceneTest : public ::testing::Test {
 protected:
  MoneyPartsSceneTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
    Screen::SetSize(540, 960);
    std::string error;
    EXPECT_TRUE(progress.Load(TUFT_DATA_DIR, 1, error)) << error;  // one stage table is enough here
    std::vector<std::string> sceneErrors;
    EXPECT_TRUE(shop.Load(TUFT_DATA_DIR, error)) << error;
    EXPECT_TRUE(LoadTemplates(TUFT_DATA_DIR, sceneErrors));
    engine.Scenes().RegisterScene("Game", [&](Scene& scene) {
      EXPECT_TRUE(LoadGameScene(TUFT_DATA_DIR, scene, sceneErrors, [&] { shop.Configure(); }));
      progress.Build(scene);
      panel.Build(scene, {}, 1);
      BoosterSceneBuilder::Build(scene);
    });
    engine.Scenes().LoadSceneNow("Game");
    view = FindObjectOfType<ScoreView>();
    Frames(30);  // past the merge time, so the next income flies at once
  }
  ~MoneyPartsSceneTest() override { PlayerPrefs::SetStore(nullptr); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  // A child of the interface canvas, by name.
  Rect WorldRectOf(const char* name) {
    Transform* found = view->scoreText->transform().Parent()->Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? RectTransform::Of(found->gameObject()).GetWorldRect() : Rect{};
  }
  Vector3 WorldPoint(Vector2 local) const {
    return view->scorePartParent->TransformPoint({local.x, local.y, 0});
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  ProgressSceneBuilder progress;
  PanelSceneBuilder panel;
  ShopSceneBuilder shop;
  LogCapture log;
  ScoreView* view = nullptr;
};

TEST_F(MoneyPartsSceneTest, APartRisesFromBelowTheLevelBarIntoTheBalanceAndFades) {
  ASSERT_NE(view, nullptr);
  const Rect money = WorldRectOf("Money");
  const Rect bar = WorldRectOf("LevelBar");
  view->ChangeScore(1500);
  ASSERT_EQ(view->ScoreParts().size(), 1u);
  Text* label = view->ScoreParts()[0].scoreText.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "+1.5K");

  // Screen pixels, origin bottom left: the start lies just under the bar, below the balance.
  const Vector3 start = label->transform().Position();
  EXPECT_LT(start.y, bar.YMin()) << "not over the level bar";
  EXPECT_GT(start.y, bar.YMin() - 0.1f * static_cast<float>(Screen::Height())) << "near the balance, not down the field";
  EXPECT_GT(start.x, money.XMin());
  EXPECT_LT(start.x, money.XMax());
  const Vector3 end = WorldPoint(view->scorePartCenterOffset);
  EXPECT_TRUE(money.Contains({end.x, end.y})) << "it lands on the balance";

  int frames = 0;
  float midAlpha = 0;
  while (!view->ScoreParts().empty() && frames < 600) {
    Frames(1);
    if (++frames == 24) midAlpha = label->Color().a;
  }
  EXPECT_GE(static_cast<float>(frames) * kFrame, 0.6f) << "long enough to read";
  EXPECT_FLOAT_EQ(midAlpha, 1.0f) << "readable on the way";
  EXPECT_LT(view->scorePartsColorInMove.Evaluate(1).a, 0.5f) << "it fades into the balance";
  Frames(20);
  EXPECT_DOUBLE_EQ(view->ShownScore(), 1500.0);
}

// A part is drawn under every window that can cover it: a modal window's graphics are hit (and
// drawn) above it at the part's place.
TEST_F(MoneyPartsSceneTest, PartsDrawUnderEveryWindow) {
  ASSERT_NE(view, nullptr);
  std::vector<GameObject*> windows;
  for (auto* w : FindObjectsOfType<SimpleAndRewardWindow>(true)) windows.push_back(&w->gameObject());
  for (auto* w : FindObjectsOfType<OkWindow>(true)) windows.push_back(&w->gameObject());
  for (auto* w : FindObjectsOfType<RateWindow>(true)) windows.push_back(&w->gameObject());
  ASSERT_EQ(windows.size(), 4u) << "level-up, offline, new field, rating";

  for (GameObject* window : windows) {
    SCOPED_TRACE(window->Name());
    window->SetActive(true);
    Frames(30);
    view->ChangeScore(10);
    ASSERT_FALSE(view->ScoreParts().empty());
    Text* label = view->ScoreParts().back().scoreText.Get();
    label->SetRaycastTarget(true);
    const Vector3 at = label->transform().Position();

    const std::vector<Graphic*> hits = UiEventSystem::RaycastAll({at.x, at.y});
    auto part = std::find(hits.begin(), hits.end(), label);
    ASSERT_NE(part, hits.end()) << "the part is under the point";
    auto inWindow = [window](Graphic* g) {
      for (Transform* t = &g->transform(); t; t = t->Parent()) {
        if (&t->gameObject() == window) return true;
      }
      return false;
    };
    auto cover = std::find_if(hits.begin(), hits.end(), inWindow);
    ASSERT_NE(cover, hits.end()) << "the window covers the part's place";
    EXPECT_LT(cover - hits.begin(), part - hits.begin()) << "the window is on top";

    label->SetRaycastTarget(false);
    window->SetActive(false);
    Frames(60);
  }
}

// Income every frame, as with every drone out: the parts in the air keep a line's height apart.
TEST_F(MoneyPartsSceneTest, ASteadyIncomeKeepsThePartsApart) {
  ASSERT_NE(view, nullptr);
  std::size_t most = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    view->ChangeScore(25);
    Frames(1);
    const std::vector<ScorePartInfo>& parts = view->ScoreParts();
    most = std::max(most, parts.size());
    for (std::size_t a = 0; a < parts.size(); ++a) {
      for (std::size_t b = a + 1; b < parts.size(); ++b) {
        const Text* first = parts[a].scoreText.Get();
        const Text* second = parts[b].scoreText.Get();
        const float apart = std::fabs(first->transform().LocalPosition().y -
                                      second->transform().LocalPosition().y);
        ASSERT_GE(apart, static_cast<float>(first->FontSize())) << "frame " << i;
      }
    }
  }
  EXPECT_GE(most, 2u) << "the check saw parts side by side";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace tuft
