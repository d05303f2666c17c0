/*
 * Checks the labels that FpsCounter creates and the rates it shows, by feeding the engine frames
 * of known length. One test has no canvas around the counter and the other puts it inside one,
 * which decides where the labels go.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "utilities/FpsCounter.h"

namespace tuft {
namespace {

TEST(FpsCounterTest, ShowsTheCurrentAndAverageFrameRate) {
  Engine engine;
  auto* counter = GameObject::Create("Debug")->AddComponent<FpsCounter>();
  engine.Frame(1.0f / 60);
  // The labels are looked up only after a frame has run.
  ASSERT_NE(counter->FpsText(), nullptr);
  EXPECT_EQ(counter->FpsText()->gameObject().Name(), "FPS");
  EXPECT_EQ(counter->AverageFpsText()->gameObject().Name(), "AVG FPS");
  EXPECT_NE(counter->FpsText()->canvas(), nullptr) << "on a canvas of its own";
  EXPECT_FALSE(counter->FpsText()->RaycastTarget());
  engine.Frame(1.0f / 30);
  engine.Frame(1.0f / 30);
  // The current rate follows the latest frame, 1/30 s. The average is frames over total time: 3 /
  // (1/60 + 2/30) = 36, not the mean of the rates 60, 30 and 30, which would be 40.
  EXPECT_NEAR(counter->CurrentFps(), 30, 1e-3);
  EXPECT_NEAR(counter->AverageFps(), 3 / (1.0f / 60 + 2.0f / 30), 1e-2);
  EXPECT_EQ(counter->FpsText()->GetText(), "FPS: 30");
  EXPECT_EQ(counter->AverageFpsText()->GetText(), "AVG FPS: 36");
}

TEST(FpsCounterTest, InsideACanvasTheLabelsGoUnderItsObject) {
  Engine engine;
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  GameObject* holder = UiFactory::CreateObject("Debug", canvas->transform());
  auto* counter = holder->AddComponent<FpsCounter>();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(counter->FpsText()->gameObject().Parent(), holder);
  EXPECT_EQ(counter->FpsText()->canvas(), canvas);
}

}  // namespace
}  // namespace tuft
