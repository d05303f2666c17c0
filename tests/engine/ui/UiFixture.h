#pragma once
// A current engine with a screen of a chosen size and one canvas at scale 1, helpers that press
// and release the pointer in screen coordinates (origin bottom left) as the window would, and
// recorders of button clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"

namespace tuft::uitest {

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int width = 1080, int height = 1920) {
    Screen::SetSize(width, height);
    canvas = UiFactory::CreateCanvas("Canvas");
    canvas->GetComponent<CanvasScaler>()->SetUiScaleMode(
        CanvasScaler::ScaleMode::ConstantPixelSize);
    root = &canvas->transform();
    eventSystem = GameObject::Create("EventSystem")->AddComponent<UiEventSystem>();
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
  }
  // Pointer events in screen coordinates, taking effect in the next frame.
  void Push(PointerEvent::Kind kind, Vector2 screen) {
    Input::Push({kind, {screen.x, static_cast<float>(Screen::Height()) - screen.y}});
  }
  // A press in one frame and its release in the next, as a scripted click makes them.
  void Tap(Vector2 screen) {
    Push(PointerEvent::Kind::Down, screen);
    Frames();
    Push(PointerEvent::Kind::Up, screen);
    Frames();
  }
  // A child of `parent` with its rectangle's lower-left corner at `corner` inside the parent
  // (anchors and pivot at the lower left).
  Image* Box(const std::string& name, Transform& parent, Vector2 corner, Vector2 size,
             Color color = Color::White()) {
    Image* image = UiFactory::CreateImage(name, parent, color, size);
    RectTransform& rect = RectTransform::Of(image->gameObject());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(corner);
    return image;
  }
  Button* ButtonAt(const std::string& name, Transform& parent, Vector2 corner, Vector2 size,
                   std::vector<std::string>* clicks) {
    Image* image = Box(name, parent, corner, size);
    auto* button = image->gameObject().AddComponent<Button>();
    if (clicks) button->onClick.Add([clicks, name] { clicks->push_back(name); });
    return button;
  }

  Engine engine;
  Canvas* canvas = nullptr;
  Transform* root = nullptr;
  UiEventSystem* eventSystem = nullptr;
};

}  // namespace tuft::uitest
