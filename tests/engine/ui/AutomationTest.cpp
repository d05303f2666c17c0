// What automation sees: the dump's listing of labelled and clickable objects, the point a
// scripted click presses, and clicks made in code.
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/backend/ClickTargets.h"
#include "engine/backend/DumpSections.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAutomation.h"

namespace tuft::uitest {
namespace {

class AutomationTest : public UiTest {};

// An object is listed when it shows a text or can be clicked. The toggle has no text and appears
// as a control, the locked button appears with interactable false, and each caption has its own
// entry below its button. The button in the inactive window, the plain image and the disabled text
// are left out.
TEST_F(AutomationTest, ListsLabelledAndClickableObjectsWithTheirState) {
  Button* buy = UiFactory::CreateButton("Buy", *root, "Buy 10");
  // Off the middle on purpose: a centred button has the same y counted from the top and from the
  // bottom, so a missing flip would go unnoticed. The ASSERT_NE below guards this.
  buy->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});  // above the middle
  Button* locked = UiFactory::CreateButton("Locked", *root, "Soon");
  locked->SetInteractable(false);
  UiFactory::CreateText("Money", *root, "$ 1.5K", 40);
  UiFactory::CreateToggle("Sound", *root, true);
  GameObject* hiddenWindow = UiFactory::CreateObject("Window", *root);
  UiFactory::CreateButton("Ok", hiddenWindow->transform(), "ok!");
  hiddenWindow->SetActive(false);
  UiFactory::CreateImage("Background", *root, Color::White());  // neither label nor control
  Text* silent = UiFactory::CreateText("Silent", *root, "off", 20);
  silent->SetEnabled(false);

  const std::vector<UiObjectInfo> expected = {
      {"Canvas/Buy", "Buy 10", true, true},    {"Canvas/Buy/Text", "Buy 10", false, true},
      {"Canvas/Locked", "Soon", false, true},  {"Canvas/Locked/Text", "Soon", false, true},
      {"Canvas/Money", "$ 1.5K", false, true}, {"Canvas/Sound", "", true, true},
  };
  std::vector<UiObjectInfo> listed = UiAutomation::ListObjects();
  for (UiObjectInfo& info : listed) info.rect = {};  // the rectangle is checked below
  EXPECT_EQ(listed, expected);
  const nlohmann::json json = UiAutomation::ListJson();
  ASSERT_EQ(json.size(), expected.size());
  // In window pixels from the top left, as script pointers count.
  const Rect laidOut = buy->GetComponent<RectTransform>()->WorldRectAsLaidOut();
  ASSERT_GT(laidOut.width, 0);
  ASSERT_NE(laidOut.y, static_cast<float>(Screen::Height()) - laidOut.YMax());
  EXPECT_EQ(json[0], (nlohmann::json{{"path", "Canvas/Buy"},
                                     {"text", "Buy 10"},
                                     {"interactable", true},
                                     {"visible", true},
                                     {"rect",
                                      {laidOut.x, static_cast<float>(Screen::Height()) - laidOut.YMax(),
                                       laidOut.width, laidOut.height}}}));
}

TEST_F(AutomationTest, ClicksInCodeRespectInteractableAndActiveState) {
  Button* button = UiFactory::CreateButton("Buy", *root, "Buy");
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_TRUE(UiAutomation::Click(*button));
  EXPECT_TRUE(UiAutomation::ClickObject(*button->gameObject().FindChild("Text")))
      << "a click on the caption goes to its button";
  button->SetInteractable(false);
  EXPECT_FALSE(UiAutomation::ClickObject(button->gameObject()));
  button->SetInteractable(true);
  button->gameObject().SetActive(false);
  EXPECT_FALSE(UiAutomation::ClickObject(button->gameObject()));
  // An object without any control on it or above it has nothing to click.
  EXPECT_FALSE(UiAutomation::ClickObject(*UiFactory::CreateObject("Plain", *root)));
  // Only the click on the button and the one on its caption count; the three refused calls ran no
  // handler.
  EXPECT_EQ(clicks, 2);

  Toggle* toggle = UiFactory::CreateToggle("Sound", *root, true);
  EXPECT_TRUE(UiAutomation::ClickObject(toggle->gameObject()));
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(AutomationTest, ScriptedClicksPressTheCentreOfTheRectangle) {
  // The rectangle runs from (100, 200) to (300, 300) counted from the bottom left, so its centre
  // is (200, 250), which is y 1670 from the top of a 1920 high window.
  Button* button = ButtonAt("Corner", *root, {100, 200}, {200, 100}, nullptr);
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Frames();  // the event system installs the locator and the dump section
  const auto point = ClickTargets::Locate(button->gameObject());
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(*point, (Vector2{200, 1920 - 250})) << "window pixels, origin top left";
  EXPECT_TRUE(DumpSections::Has("ui"));

  // As the script runner clicks: a press in one frame, the release in the next.
  Input::Push({PointerEvent::Kind::Down, *point});
  Frames();
  Input::Push({PointerEvent::Kind::Up, *point});
  Frames();
  EXPECT_EQ(clicks, 1);

  // The button now spans x from -500 to -300, so its centre lies left of the window.
  RectTransform::Of(button->gameObject()).SetAnchoredPosition({-500, 200});
  EXPECT_FALSE(UiAutomation::ClickPoint(button->gameObject())) << "centred off screen";
  GameObject* outside = GameObject::Create("Not UI");
  EXPECT_FALSE(UiAutomation::ClickPoint(*outside));
  RectTransform::Of(button->gameObject()).SetAnchoredPosition({100, 200});
  // Back in view and found again, so the refusal that follows can only come from the canvas.
  ASSERT_TRUE(UiAutomation::ClickPoint(button->gameObject()));
  canvas->SetEnabled(false);
  EXPECT_FALSE(UiAutomation::ClickPoint(button->gameObject())) << "its canvas is off";
}

TEST_F(AutomationTest, ACoveredButtonIsNotClickedByAScriptedPress) {
  Button* button = ButtonAt("Behind", *root, {0, 0}, {200, 200}, nullptr);
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // Created after the button and therefore above it. A point is still found, because finding one
  // does not ask what covers the object; the press itself lands on the blocker.
  UiFactory::CreateBlocker("Blocker", *root);
  const auto point = UiAutomation::ClickPoint(button->gameObject());
  ASSERT_TRUE(point.has_value());
  Input::Push({PointerEvent::Kind::Down, *point});
  Frames();
  Input::Push({PointerEvent::Kind::Up, *point});
  Frames();
  EXPECT_EQ(clicks, 0) << "the press meets the same hit testing as a finger";
}

}  // namespace
}  // namespace tuft::uitest
