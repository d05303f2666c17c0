// The parts of the scene find the scene file's objects by path before they wake, and a scene file
// that lacks one is named in one line rather than crashing the start.
#include <gtest/gtest.h>

#include "app/SceneLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/CurrencyManager.h"

namespace tuft {
namespace {

TEST(SceneLookupTest, FindsAnInactiveObjectsComponentAndNamesAMissingOne) {
  Engine engine;
  GameObject* money = GameObject::Create("Money");
  money->SetActive(false);
  auto* store = money->AddComponent<CurrencyManager>();
  GameObject::Create("Hud");

  LogCapture log;
  EXPECT_EQ(SceneComponent<CurrencyManager>("Money", "Part"), store);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(SceneComponent<CurrencyManager>("Hud", "Part"), nullptr);
  EXPECT_EQ(SceneComponent<Camera>("Main Camera", "Part"), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(log.Lines()[1].text,
            "[Part] No \"Main Camera\" with a Camera in the scene: data/scenes/game.json must "
            "hold it.");
}

}  // namespace
}  // namespace tuft
