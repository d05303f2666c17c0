/*
 * Checks that the centre of a UI object's rectangle comes back as a point in window pixels, and
 * that an object outside a canvas, or one never given a rectangle, yields no point.
 */
#include "app/UiClickLocator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

TEST(UiClickLocatorTest, CentreOfTheRectangleInWindowPixels) {
  Engine engine;
  Screen::SetSize(540, 960);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* button = GameObject::Create("Buy", canvas->transform());
  RectTransform& rect = RectTransform::Of(*button);
  // Both anchors sit in the canvas corner where x and y are 0 and the pivot is central, so the
  // anchored position is the centre itself: 60 across and 40 up, or 920 down a 960-pixel window.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({100, 50});
  rect.SetAnchoredPosition({60, 40});

  const auto point = LocateUiObject(*button);
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->x, 60, 1e-3);
  EXPECT_NEAR(point->y, 960 - 40, 1e-3) << "interface y counts up; window y counts down";

  GameObject* loose = GameObject::Create("Loose");
  RectTransform::Of(*loose);
  EXPECT_FALSE(LocateUiObject(*loose)) << "outside any canvas";
  EXPECT_FALSE(LocateUiObject(*GameObject::Create("Plain")));
}

}  // namespace
}  // namespace tuft
