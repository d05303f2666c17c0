/*
 * Covers a button with an InvisibleRaycastTarget and checks both halves of its behaviour. A press
 * sent through Input has to stop at the cover, so the button gets no click. Rendering to an
 * offscreen image then has to show the button as if nothing lay over it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "utilities/InvisibleRaycastTarget.h"

namespace tuft {
namespace {

TEST(InvisibleRaycastTargetTest, TakesPressesButDrawsNothing) {
  Engine engine;
  Screen::SetSize(64, 48);
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  // With constant pixel size, canvas units equal pixels, so the 64 by 48 button fills the screen
  // and the press at (32, 24) is at its centre.
  canvas->GetComponent<CanvasScaler>()->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  Button* button = UiFactory::CreateButton("Behind", canvas->transform(), "", {64, 48});
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  GameObject* cover = UiFactory::CreateObject("Cover", canvas->transform());
  RectTransform::Of(*cover).Stretch();
  cover->AddComponent<InvisibleRaycastTarget>();

  engine.Frame(1.0f / 60);
  // Down and up go into separate frames, so the input has the form of a complete click.
  Input::Push({PointerEvent::Kind::Down, {32, 24}});
  engine.Frame(1.0f / 60);
  Input::Push({PointerEvent::Kind::Up, {32, 24}});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Input::PressOverUi());
  EXPECT_EQ(UiEventSystem::RaycastTopmost({32, 24})->gameObject().Name(), "Cover");

  // The button behind still shows: the cover draws nothing over it.
  std::string error;
  auto target = OffscreenCanvas::Create(64, 48, error);
  ASSERT_TRUE(target) << error;
  target->Draw().Clear(Color::Black());
  RenderQueue::Main().Draw(target->Draw());
  // The image was cleared to black, so a white pixel here must come from the button's drawing.
  EXPECT_EQ(target->PixelAt(5, 5), (Pixel{255, 255, 255, 255}));
}

}  // namespace
}  // namespace tuft
