// Hit testing topmost first, presses taken by the interface, and clicks that need a press and a
// release on the same control.
#include "UiFixture.h"
#include "engine/core/Find.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tuft::uitest {
namespace {

using Kind = PointerEvent::Kind;
using Clicks = std::vector<std::string>;

class HitTestTest : public UiTest {};

// Keeps the order of the hits, topmost first, so the tests can compare whole stacks by name.
std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
  std::vector<std::string> names;
  for (Graphic* g : graphics) names.push_back(g->gameObject().Name());
  return names;
}

// Back covers 100 to 400 on both axes and Front 200 to 500. Inner sits 10 inside Back's corner, at
// 110 to 160. So (250, 250) meets Front and Back, (120, 120) meets Inner and its parent, and (450,
// 450) meets Front alone.
TEST_F(HitTestTest, LaterSiblingsAndChildrenAreOnTop) {
  Image* back = Box("Back", *root, {100, 100}, {300, 300});
  Box("Front", *root, {200, 200}, {300, 300});
  Box("Inner", back->transform(), {10, 10}, {50, 50});
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({250, 250})),
            (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({120, 120})),
            (std::vector<std::string>{"Inner", "Back"}));
  EXPECT_EQ(UiEventSystem::RaycastTopmost({50, 50}), nullptr);
  EXPECT_EQ(UiEventSystem::RaycastTopmost({450, 450})->gameObject().Name(), "Front");
}

// All three boxes cover the same spot, so the canvases alone decide. Popup leads with order 5; Hud
// and the fixture's canvas share an order, and Hud, enabled later, comes first. With order -1
// Popup drops below both.
TEST_F(HitTestTest, HigherSortingOrderWinsThenTheCanvasEnabledLater) {
  Canvas* popup = UiFactory::CreateCanvas("Popup", nullptr, {1080, 1920}, 0, 5);
  Canvas* hud = UiFactory::CreateCanvas("Hud");
  Box("Popup Box", popup->transform(), {0, 0}, {100, 100});
  Box("Hud Box", hud->transform(), {0, 0}, {100, 100});
  Box("Canvas Box", *root, {0, 0}, {100, 100});
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({50, 50})),
            (std::vector<std::string>{"Popup Box", "Hud Box", "Canvas Box"}));
  popup->SetSortingOrder(-1);
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({50, 50})),
            (std::vector<std::string>{"Hud Box", "Canvas Box", "Popup Box"}));
  hud->SetEnabled(false);
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({50, 50})),
            (std::vector<std::string>{"Canvas Box", "Popup Box"}));
}

TEST_F(HitTestTest, OnlyActiveEnabledRaycastTargetsAreHitWhateverTheirAlpha) {
  // The lowest of the four boxes: if any of the three made after it still counted, it would show
  // up in front of this one.
  Box("Clear", *root, {0, 0}, {100, 100}, Color::Clear());
  Image* off = Box("Off", *root, {0, 0}, {100, 100});
  Image* disabled = Box("Disabled", *root, {0, 0}, {100, 100});
  Image* hidden = Box("Hidden", *root, {0, 0}, {100, 100});
  off->SetRaycastTarget(false);
  disabled->SetEnabled(false);
  hidden->gameObject().SetActive(false);
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({50, 50})), (std::vector<std::string>{"Clear"}));
}

// A click belongs to the button that took the press and is decided at the release. What the
// pointer crosses in between does not matter, only where it is let go.
TEST_F(HitTestTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  Clicks clicks;
  ButtonAt("A", *root, {0, 0}, {100, 100}, &clicks);
  ButtonAt("B", *root, {200, 0}, {100, 100}, &clicks);

  Tap({50, 50});
  EXPECT_EQ(clicks, (Clicks{"A"}));

  clicks.clear();
  Push(Kind::Down, {50, 50});
  Frames();
  // Moves from A to B before the release, so neither button has both halves of a click.
  Push(Kind::Move, {250, 50});
  Push(Kind::Up, {250, 50});
  Frames();
  EXPECT_TRUE(clicks.empty()) << "released over another button";

  Push(Kind::Down, {50, 50});
  Frames();
  Push(Kind::Move, {500, 500});
  Frames();
  Push(Kind::Move, {60, 60});
  Push(Kind::Up, {60, 60});
  Frames();
  EXPECT_EQ(clicks, (Clicks{"A"})) << "left and came back before the release";

  clicks.clear();
  // Both events wait for the same frame and must be handled in order; looking only at the
  // pointer's state at the end of the frame would miss this tap.
  Push(Kind::Down, {250, 50});
  Push(Kind::Up, {250, 50});
  Frames();
  EXPECT_EQ(clicks, (Clicks{"B"})) << "press and release within one frame";
}

TEST_F(HitTestTest, PressesOnTheInterfaceAreMarkedForTheField) {
  ButtonAt("A", *root, {0, 0}, {100, 100}, nullptr);
  Push(Kind::Down, {50, 50});
  Frames();
  EXPECT_TRUE(Input::PressOverUi());
  // The owner of a press is settled when it goes down, so dragging off the button does not hand it
  // over to the field.
  Push(Kind::Move, {700, 700});
  Frames();
  EXPECT_TRUE(Input::PressOverUi()) << "the whole press stays the interface's";
  Push(Kind::Up, {700, 700});
  // The release and the next press arrive in one frame, and the flag must describe the newer
  // press.
  Push(Kind::Down, {700, 700});
  Frames();
  EXPECT_FALSE(Input::PressOverUi()) << "a new press on the field";
}

// The window is a later sibling than the field button, so its full-size blocker lies above that
// button. Ok is created after the blocker and stays reachable on top of it.
TEST_F(HitTestTest, BlockerUnderAWindowSwallowsClicksOnWhatIsBehind) {
  Clicks clicks;
  ButtonAt("Field Button", *root, {0, 0}, {200, 200}, &clicks);
  GameObject* window = UiFactory::CreateObject("Window", *root);
  RectTransform::Of(*window).Stretch();
  UiFactory::CreateBlocker("Blocker", window->transform());
  ButtonAt("Ok", window->transform(), {500, 900}, {200, 100}, &clicks);

  Tap({100, 100});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(Input::PressOverUi()) << "the blocker takes the press";
  Tap({600, 950});
  EXPECT_EQ(clicks, (Clicks{"Ok"}));

  // An inactive window takes its blocker out of hit testing too, so the same tap now reaches the
  // field button.
  window->SetActive(false);
  Tap({100, 100});
  EXPECT_EQ(clicks, (Clicks{"Ok", "Field Button"}));
}

TEST_F(HitTestTest, NonInteractableButtonsTakeThePressButDoNotClick) {
  Clicks clicks;
  Button* button = ButtonAt("A", *root, {0, 0}, {100, 100}, &clicks);
  button->SetInteractable(false);
  Tap({50, 50});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(Input::PressOverUi());
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(button->TargetGraphic()->StateTint(), button->Colors().disabledColor);

  // Made interactable again first, so that the disabled component is the only reason left for the
  // missing click.
  button->SetInteractable(true);
  button->SetEnabled(false);
  Tap({50, 50});
  EXPECT_TRUE(clicks.empty()) << "a disabled button component";
  button->SetEnabled(true);
  Tap({50, 50});
  EXPECT_EQ(clicks, (Clicks{"A"}));
}

TEST_F(HitTestTest, PressesOnACaptionGoToItsButton) {
  Clicks clicks;
  Button* button = ButtonAt("Buy", *root, {0, 0}, {200, 100}, &clicks);
  Text* caption = UiFactory::CreateText("Caption", button->transform(), "Buy", 30);
  // Covers the whole button, so the tap meets the caption first. Together with the check that the
  // caption is a raycast target, this makes the click pass from the text up to its button.
  RectTransform::Of(caption->gameObject()).Stretch();
  ASSERT_TRUE(caption->RaycastTarget());
  Tap({100, 50});
  EXPECT_EQ(clicks, (Clicks{"Buy"}));
}

TEST_F(HitTestTest, StateTintsFollowThePointer) {
  Button* button = ButtonAt("A", *root, {0, 0}, {100, 100}, nullptr);
  Graphic* graphic = button->TargetGraphic();
  ColorBlock colors;
  colors.normalColor = Color(1, 1, 1, 1);
  colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.colorMultiplier = 1;
  button->SetColors(colors);
  // Red times the pressed tint of 0.5 gives (0.5, 0, 0), which differs from both factors and so
  // proves that they are multiplied.
  graphic->SetColor(Color(1, 0, 0, 1));

  Push(Kind::Down, {50, 50});
  Frames();
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(graphic->StateTint(), colors.pressedColor);
  EXPECT_EQ(graphic->DrawColor(), (Color{0.5f, 0, 0, 1})) << "the tint multiplies the colour";
  // Dragged off while still held: the button goes back to its normal look, not to the highlighted
  // one.
  Push(Kind::Move, {500, 500});
  Frames();
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Normal);
  // Released outside and then moved back in. Nothing is held any more, so the button is
  // highlighted and not pressed.
  Push(Kind::Up, {500, 500});
  Push(Kind::Move, {50, 50});
  Frames();
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_EQ(graphic->Color(), (Color{1, 0, 0, 1})) << "the designer's colour is untouched";
}

// The pointer is tested again only when something changed; each change below happens under a
// pointer that stands still, and the hover must follow it.
TEST_F(HitTestTest, TheHoverFollowsChangesUnderAStillPointer) {
  Button* back = ButtonAt("Back", *root, {0, 0}, {100, 100}, nullptr);
  Button* front = ButtonAt("Front", *root, {0, 0}, {100, 100}, nullptr);
  // Front is on top but inactive, so the hover starts on Back.
  front->gameObject().SetActive(false);
  Push(Kind::Move, {50, 50});
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), back);
  Frames(3);
  EXPECT_EQ(eventSystem->Hovered(), back) << "an unchanged frame keeps the hover";

  front->gameObject().SetActive(true);
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), front) << "shown";
  back->transform().SetAsLastSibling();
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), back) << "brought to the top";
  back->TargetGraphic()->SetRaycastTarget(false);
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), front) << "no longer a target";
  // Disables the button component only. Its image still takes the pointer, so the pointer is over
  // the interface although no control is hovered; Back is no longer a target and cannot step in.
  front->SetEnabled(false);
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), nullptr) << "its control disabled";
  EXPECT_TRUE(eventSystem->PointerOverUi());
  front->SetEnabled(true);
  // Front now covers 300 to 400. Nothing that can be hit is left under (50, 50), so the pointer is
  // off the interface as well.
  RectTransform::Of(front->gameObject()).SetAnchoredPosition({300, 300});
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), nullptr) << "laid out elsewhere";
  EXPECT_FALSE(eventSystem->PointerOverUi());
  // Back is destroyed after having been hovered earlier; the hover must still work afterwards and
  // find Front at its new place.
  Destroy(&back->gameObject());
  Frames();
  Push(Kind::Move, {350, 350});
  Frames();
  EXPECT_EQ(eventSystem->Hovered(), front);
}

// In screen terms Window covers 100 to 300, Spilling 250 to 450, Nested 150 to 250 and Deep 150 to
// 450. Window's mask cuts Spilling off at 300, and Nested's own mask cuts Deep off at 250. So
// (260, 260) meets Spilling but not Deep, and (400, 400) meets nothing.
TEST_F(HitTestTest, MasksClipTheTargetsBelowThemNotTheirOwn) {
  Image* window = Box("Window", *root, {100, 100}, {200, 200});
  window->gameObject().AddComponent<RectMask>();
  Box("Inside", window->transform(), {0, 0}, {100, 100});
  Box("Spilling", window->transform(), {150, 150}, {200, 200});
  Image* nested = Box("Nested", window->transform(), {50, 50}, {100, 100});
  nested->gameObject().AddComponent<RectMask>();
  Box("Deep", nested->transform(), {0, 0}, {300, 300});
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({260, 260})),
            (std::vector<std::string>{"Spilling", "Window"}));
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({400, 400})), (std::vector<std::string>{}));
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({170, 170})),
            (std::vector<std::string>{"Deep", "Nested", "Inside", "Window"}));
  // Without Window's mask Spilling can be hit at (400, 400). Deep reaches that far too but is
  // still clipped by Nested's mask.
  window->GetComponent<RectMask>()->SetEnabled(false);
  EXPECT_EQ(Names(UiEventSystem::RaycastAll({400, 400})), (std::vector<std::string>{"Spilling"}));
}

TEST_F(HitTestTest, AClickThatClosesItsOwnWindowIsSafe) {
  GameObject* window = UiFactory::CreateObject("Window", *root);
  RectTransform::Of(*window).Stretch();
  Button* close = ButtonAt("Close", window->transform(), {0, 0}, {100, 100}, nullptr);
  int closed = 0;
  // The handler switches off the window that holds the button being clicked, so the event system
  // must cope with its target going inactive in the middle of the click.
  close->onClick.Add([&] {
    ++closed;
    window->SetActive(false);
  });
  Button* destroyer = ButtonAt("Destroyer", *root, {300, 0}, {100, 100}, nullptr);
  // Captures the pointer by value and destroys the button from inside its own click.
  destroyer->onClick.Add([destroyer] { Destroy(&destroyer->gameObject()); });
  Tap({50, 50});
  Tap({350, 50});
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window->ActiveSelf());
  // The event system must not hold on to a pressed control that no longer exists.
  EXPECT_EQ(eventSystem->Pressed(), nullptr);
  EXPECT_EQ(root->gameObject().FindChild("Destroyer"), nullptr);
}

TEST_F(HitTestTest, TogglesFlipOnClickAndReportTheNewValue) {
  Toggle* toggle = UiFactory::CreateToggle("Sound", *root, true, {100, 100});
  RectTransform& rect = RectTransform::Of(toggle->gameObject());
  // Anchors and pivot in the corner put the toggle at 0 to 100 on both axes, under the taps at
  // (50, 50).
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({0, 0});
  std::vector<bool> values;
  toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
  Graphic* mark = toggle->Graphic();
  ASSERT_NE(mark, nullptr);
  // The mark shows the state through its tint's alpha, 1 for on and 0 for off.
  EXPECT_FLOAT_EQ(mark->Tint().a, 1);

  Tap({50, 50});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FLOAT_EQ(mark->Tint().a, 0);
  Tap({50, 50});
  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetInteractable(false);
  Tap({50, 50});
  // Only the two taps report: off, then on. Setting the same value, setting it without notice and
  // tapping while not interactable add nothing, and the silent change is why the toggle ends up
  // off.
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle->IsOn());
}

// The press on A is still remembered when the event system comes back, because its release was
// never seen. The new press at (700, 700) has to replace it; otherwise the release over A at the
// end would complete the old press and click.
TEST_F(HitTestTest, APressOnTheFieldEndsAPressWhoseReleaseWasLost) {
  Clicks clicks;
  ButtonAt("A", *root, {0, 0}, {100, 100}, &clicks);
  Push(Kind::Down, {50, 50});
  Frames();
  eventSystem->SetEnabled(false);  // the release goes unseen
  Push(Kind::Up, {50, 50});
  Frames();
  eventSystem->SetEnabled(true);
  Push(Kind::Down, {700, 700});
  Frames();
  Push(Kind::Move, {50, 50});
  Push(Kind::Up, {50, 50});
  Frames();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTestTest, OnlyTheFirstEventSystemRoutes) {
  Clicks clicks;
  ButtonAt("A", *root, {0, 0}, {100, 100}, &clicks);
  // If both systems handled the pointer, one tap would click twice.
  GameObject::Create("Second EventSystem")->AddComponent<UiEventSystem>();
  Tap({50, 50});
  EXPECT_EQ(clicks, (Clicks{"A"}));
  eventSystem->SetEnabled(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, (Clicks{"A", "A"})) << "the second takes over";
}

// Uses a bare engine and not the fixture, which brings its own event system. Creating the canvas
// alone adds none; it appears during the first frame. The second canvas must find the one that
// exists and not add another.
TEST(CanvasStartTest, ACanvasWithoutAnEventSystemCreatesOne) {
  Engine engine;
  UiFactory::CreateCanvas("Canvas");
  EXPECT_EQ(UiEventSystem::Current(), nullptr);
  engine.Frame(1.0f / 60);
  ASSERT_NE(UiEventSystem::Current(), nullptr);
  UiFactory::CreateCanvas("Second");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(FindObjectsOfType<UiEventSystem>().size(), 1u);
}

}  // namespace
}  // namespace tuft::uitest

namespace tuft::uitest {
namespace {

// The tint set by a game component and the tint of the button's state are kept apart and
// multiplied when drawing. Neither may overwrite the other, so the grey must survive the press and
// come back after it.
TEST_F(HitTestTest, APressedButtonDarkensWhateverElseTintsItsGraphic) {
  Button* button = ButtonAt("Buy", *root, {0, 0}, {100, 100}, nullptr);
  Graphic* graphic = button->TargetGraphic();
  const Color greyedOut(0.5f, 0.5f, 0.5f, 1);
  graphic->SetTint(greyedOut);  // a game component's own look, as an upgrade button sets it
  Frames();
  const Color released = graphic->DrawColor();
  // Equal to the grey itself, which shows that the graphic's own colour adds nothing and lets the
  // products below leave it out.
  EXPECT_EQ(released, greyedOut);

  Push(Kind::Down, {50, 50});
  Frames();
  const Color pressed = button->Colors().pressedColor;
  EXPECT_EQ(graphic->DrawColor(), greyedOut * pressed) << "held: both looks at once";
  EXPECT_EQ(graphic->Tint(), greyedOut);
  Push(Kind::Up, {50, 50});
  Frames();
  // No move away was sent after the release, so the highlighted tint applies on top of the grey.
  EXPECT_EQ(graphic->DrawColor(), released * button->Colors().highlightedColor)
      << "released, still under the pointer";
}

}  // namespace
}  // namespace tuft::uitest
