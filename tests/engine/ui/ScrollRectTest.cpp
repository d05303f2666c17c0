// Scroll views: wheel and drag, the ends, the drag threshold that keeps short presses as clicks,
// content that fits its rows, clipping of drawing and hits, and what automation sees and clicks.
#include <nlohmann/json.hpp>

#include <functional>

#include "engine/core/Fields.h"
#include "UiFixture.h"
#include "engine/backend/ClickTargets.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiAutomation.h"

namespace tuft::uitest {
namespace {

using Kind = PointerEvent::Kind;
using Clicks = std::vector<std::string>;

// A 500 x 400 view centred on the 1080 x 1920 screen (x 290..790, y 760..1160) over ten rows of
// 480 x 100, 10 apart: the content is 1090 high and scrolls 690. At the top, row i spans
// y 1060 - 110 i .. 1160 - 110 i: row 3 is cut by the view's bottom, row 4 is below it.
class ScrollRectTest : public UiTest {
 protected:
  // The factory returns the content, so the ScrollRect is looked up on its parent, the view
  // itself. The closing Frames() runs the first layout, so every test starts with rows in place
  // and the content at its top.
  ScrollRectTest() {
    content = UiFactory::CreateScrollView("List", *root, {500, 400}, 10);
    scroll = content->gameObject().Parent()->GetComponent<ScrollRect>();
    for (int i = 0; i < 10; ++i) {
      const std::string name = "Row " + std::to_string(i);
      Button* row = UiFactory::CreateButton(name, content->transform(), name, {480, 100});
      // The name is captured by value because the loop variable is gone by the time a click
      // arrives.
      row->onClick.Add([this, name] { clicks.push_back(name); });
      rows.push_back(row);
    }
    // Registered before the first frame, so tests look at the last entry or at growth in size
    // instead of counting from zero.
    scroll->onValueChanged.Add([this](Vector2 position) { reported.push_back(position.y); });
    Frames();
  }
  RectTransform& Row(int i) { return RectTransform::Of(rows[static_cast<std::size_t>(i)]->gameObject()); }
  // How far the content has moved up from the top position.
  float Scrolled() { return content->GetWorldRect().YMax() - 1160; }
  // Presses at `from`, moves in `steps` equal parts with one frame each, then releases in a
  // further frame. The last move has t = 1 and already lands on `to`, so the release adds no
  // distance. `steps` must be at least 1.
  void Drag(Vector2 from, Vector2 to, int steps) {
    Push(Kind::Down, from);
    Frames();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Push(Kind::Move, from + (to - from) * t);
      Frames();
    }
    Push(Kind::Up, to);
    Frames();
  }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Button*> rows;
  Clicks clicks;
  // The vertical normalized position from each onValueChanged call, 1 at the top and 0 at the end.
  std::vector<float> reported;
};

TEST_F(ScrollRectTest, TheFactoryBuildsAViewWhoseContentFitsItsActiveRows) {
  EXPECT_EQ(scroll->Content(), content);
  ExpectRect(content->GetWorldRect(), {290, 70, 500, 1090});
  ExpectRect(Row(0).GetWorldRect(), {300, 1060, 480, 100});
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1);

  // Two hidden rows free 2 x (100 + 10) = 220. Row 3 becomes the second shown row, so its top is
  // at 1160 - 110 = 1050 and its bottom at 950.
  rows[1]->gameObject().SetActive(false);
  rows[2]->gameObject().SetActive(false);
  Frames();
  EXPECT_NEAR(content->GetWorldRect().height, 1090 - 220, 1e-3) << "hidden rows take no room";
  ExpectRect(Row(3).GetWorldRect(), {300, 950, 480, 100});
}

TEST_F(ScrollRectTest, TheWheelScrollsAndStopsAtBothEnds) {
  // The wheel acts on what lies under the pointer, so the pointer is first moved to the middle of
  // the view.
  Push(Kind::Move, {540, 960});
  Input::PushWheel({0, -1});
  Frames();
  EXPECT_NEAR(Scrolled(), 60, 1e-3) << "a notch towards the user shows what lies below";
  EXPECT_NEAR(scroll->NormalizedPosition(), 1 - 60.0f / 690, 1e-5);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 1 - 60.0f / 690, 1e-5);

  // Fifty notches of 60 would be 3000, far beyond the 690 available, so the content must stop with
  // row 9 resting on the view's bottom at y 760.
  Input::PushWheel({0, -50});
  Frames();
  EXPECT_NEAR(Scrolled(), 690, 1e-3);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 0);
  ExpectRect(Row(9).GetWorldRect(), {300, 760, 480, 100});

  Input::PushWheel({0, 50});
  Frames();
  EXPECT_NEAR(Scrolled(), 0, 1e-3);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1);

  // x 100 is left of the view, which starts at 290.
  Push(Kind::Move, {100, 960});
  Input::PushWheel({0, -1});
  Frames();
  EXPECT_NEAR(Scrolled(), 0, 1e-3) << "a turn beside the view leaves it alone";
}

TEST_F(ScrollRectTest, PositionsSetInCodeAreClampedAndFollowAShrinkingContent) {
  // The setter moves the content at once: no frame runs before the check. Half of 690 is 345.
  scroll->SetNormalizedPosition(0.5f);
  EXPECT_NEAR(Scrolled(), 345, 1e-3);
  scroll->SetNormalizedPosition(-3);
  EXPECT_NEAR(Scrolled(), 690, 1e-3);
  // Two rows remain, 100 + 10 + 100 = 210 high in a view of 400. With nothing left to scroll, the
  // offset returns to 0 and the normalized position reads 1.
  for (int i = 2; i < 10; ++i) rows[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
  Frames();
  EXPECT_NEAR(Scrolled(), 0, 1e-3) << "a content shorter than the view sits at its top";
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1);
}

// Runs its action in the Update of the next frame: between the frame's layout pass and the scroll
// view's LateUpdate.
class DuringUpdate final : public Component {
  TUFT_COMPONENT(DuringUpdate)
 public:
  std::function<void()> action;
  void Update() override {
    if (!action) return;
    // The action is taken out and the member cleared before it runs, so it runs once and may
    // itself set a new one. A moved-from std::function has an unspecified value, hence the
    // explicit nullptr.
    auto run = std::move(action);
    action = nullptr;
    run();
  }
};

TUFT_FIELDS(DuringUpdate, Component) {}

// A view at rest skips its measuring; whatever changes its content's bounds in the frame must
// still be clamped in that frame's LateUpdate.
TEST_F(ScrollRectTest, AViewAtRestStillClampsWhatChangedInTheSameFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
    // The offset expected at the end of the very frame in which `change` ran.
    float scrolled;
  };
  // Expected offsets: two rows left are shorter than the view, giving 0. A last row of 10 instead
  // of 100 makes the content 1000 high, giving 1000 - 400 = 600. A push of 100 past the end is
  // pulled back to 690.
  const Case cases[] = {
      {"rows hidden",
       [this] {
         for (int i = 2; i < 10; ++i) rows[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
       },
       0},
      {"the last row shrinks by a setter", [this] { Row(9).SetSizeDelta({480, 10}); }, 600},
      {"the content pushed past the end by its Transform",
       [this] {
         Transform& moved = content->transform();
         moved.SetLocalPosition(moved.LocalPosition() + Vector3{0, 100, 0});
       },
       690},
  };
  auto* hook = GameObject::Create("Hook")->AddComponent<DuringUpdate>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the previous case did to the rows. The content's own position is restored by the
    // SetNormalizedPosition call below.
    for (Button* row : rows) row->gameObject().SetActive(true);
    Row(9).SetSizeDelta({480, 100});
    Frames();
    scroll->SetNormalizedPosition(0);
    // Several frames without a change bring the view to rest at its end, the state in which it
    // skips measuring.
    Frames(3);
    ASSERT_NEAR(Scrolled(), 690, 1e-3);
    hook->action = c.change;
    Frames();
    EXPECT_NEAR(Scrolled(), c.scrolled, 1e-3);
  }
}

TEST_F(ScrollRectTest, ARestingViewReportsNothingUntilSomethingMoves) {
  scroll->SetNormalizedPosition(0.5f);
  Frames();
  const std::size_t before = reported.size();
  Frames(5);
  EXPECT_EQ(reported.size(), before);
  // The last row grows by 300, so the content is 1390 high and scrolls 990. The offset stays at
  // 345 while the normalized position goes from 0.5 to 1 - 345 / 990, about 0.65, which is worth
  // exactly one report.
  Row(9).SetSizeDelta({480, 400});
  Frames();
  ASSERT_EQ(reported.size(), before + 1) << "the same place in a longer content";
  EXPECT_NEAR(reported.back(), 1 - 345.0f / 990, 1e-4);
}

TEST_F(ScrollRectTest, ADragFollowsThePointerWithoutClickingAndGlidesOnAfterRelease) {
  Drag({540, 900}, {540, 1100}, 10);
  EXPECT_TRUE(clicks.empty()) << "a drag is no click, though it ends over the pressed row";
  const float released = Scrolled();
  // A lower bound only, because the glide may already have added to the 200 dragged by the time
  // the release frame ends.
  EXPECT_GE(released, 200 - 1e-3);
  EXPECT_GT(scroll->Velocity().y, 0);
  // 300 frames of 1/60 s are five seconds, enough for the glide to die out. The velocity must then
  // be exactly zero, not just small.
  Frames(300);
  EXPECT_GT(Scrolled(), released + 50) << "the glide carries on";
  EXPECT_LE(Scrolled(), 690 + 1e-3);
  EXPECT_EQ(scroll->Velocity(), (Vector2{})) << "and ends";

  // The pointer ends at y -900, far outside the view and the screen, yet the drag that began
  // inside keeps moving the content.
  Drag({540, 1100}, {540, 1100 - 2000}, 4);
  Frames(60);
  EXPECT_NEAR(Scrolled(), 0, 1e-3) << "dragged past the top, the content stops there";
}

TEST_F(ScrollRectTest, OnlyAPressThatStaysWithinTheThresholdClicks) {
  struct Case {
    Vector2 move;
    // Queues the move and the release in one frame, so the threshold must be judged even when no
    // frame falls between them.
    bool sameFrameAsRelease;
    bool clicked;
  };
  const Case cases[] = {
      {{0, 5}, false, true}, {{5, -5}, true, true}, {{0, 30}, false, false}, {{0, 30}, true, false},
  };
  // Without this a glide after the release would add to the offset, and the distance check below
  // could not be exact.
  scroll->inertia = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.move.x << ", " << c.move.y);
    scroll->SetNormalizedPosition(0.5f);
    clicks.clear();
    const float before = Scrolled();
    // At half way row 5 spans y 855 to 955, so the press lands at 905. Even a move of 30 ends at
    // 935, within the row, so a missing click is due to the threshold and not to leaving the
    // button.
    const Vector2 press = Row(5).GetWorldRect().Center();
    Push(Kind::Down, press);
    Frames();
    Push(Kind::Move, press + c.move);
    if (!c.sameFrameAsRelease) Frames();
    Push(Kind::Up, press + c.move);
    Frames();
    EXPECT_EQ(clicks, c.clicked ? Clicks{"Row 5"} : Clicks{});
    // A drag moves the content by the full 30: the threshold is not subtracted from the distance.
    EXPECT_NEAR(Scrolled() - before, c.clicked ? 0 : c.move.y, 1e-3);
  }
}

TEST_F(ScrollRectTest, RowsOutsideTheViewCannotBeHit) {
  // Row 4 spans y 620 to 720 and row 3 spans 730 to 830, while the view ends at 760. The three
  // taps therefore fall on a fully hidden row, a hidden strip and a visible strip.
  Tap({540, 670});
  EXPECT_TRUE(clicks.empty()) << "row 4 lies below the view";
  Tap({540, 740});
  EXPECT_TRUE(clicks.empty()) << "the hidden part of row 3";
  Tap({540, 780});
  EXPECT_EQ(clicks, (Clicks{"Row 3"})) << "its visible part";
  EXPECT_EQ(UiEventSystem::RaycastTopmost({540, 670}), nullptr);
}

TEST_F(ScrollRectTest, TheDumpSaysWhichRowsShow) {
  // Lists the objects afresh on each call, so it sees changes at once. An unlisted path is a
  // failure of its own and cannot pass as hidden.
  auto visible = [](const std::string& path) {
    for (const UiObjectInfo& info : UiAutomation::ListObjects()) {
      if (info.path == path) return info.visible;
    }
    ADD_FAILURE() << path << " is not listed";
    return false;
  };
  EXPECT_TRUE(visible("Canvas/List/Content/Row 0"));
  EXPECT_TRUE(visible("Canvas/List/Content/Row 3")) << "partly inside counts";
  EXPECT_FALSE(visible("Canvas/List/Content/Row 4"));
  EXPECT_FALSE(visible("Canvas/List/Content/Row 4/Text"));
  scroll->SetNormalizedPosition(0);
  EXPECT_FALSE(visible("Canvas/List/Content/Row 0"));
  EXPECT_TRUE(visible("Canvas/List/Content/Row 9"));

  // Row 9 is still within the view here, so only the test against the screen can make it
  // invisible.
  RectTransform::Of(scroll->gameObject()).SetAnchoredPosition({0, 2000});
  EXPECT_FALSE(visible("Canvas/List/Content/Row 9")) << "the whole view is above the screen";
  const nlohmann::json json = UiAutomation::ListJson();
  ASSERT_FALSE(json.empty());
  EXPECT_TRUE(json[0].contains("visible"));
}

TEST_F(ScrollRectTest, AScriptedClickScrollsTheRowIntoViewFirst) {
  EXPECT_FALSE(UiAutomation::ClickPoint(rows[8]->gameObject())) << "clipped away";
  // Unlike ClickPoint, Locate scrolls the target into view. Row 8 starts at y 180 to 280 and moves
  // up by 580, just enough to rest on the view's bottom at 760.
  const auto point = ClickTargets::Locate(rows[8]->gameObject());
  ASSERT_TRUE(point.has_value());
  ExpectRect(Row(8).GetWorldRect(), {300, 760, 480, 100});
  // Pushed straight to Input because the point is already in its coordinates; the fixture's Push
  // would flip y a second time.
  Input::Push({Kind::Down, *point});
  Frames();
  Input::Push({Kind::Up, *point});
  Frames();
  EXPECT_EQ(clicks, (Clicks{"Row 8"}));

  ASSERT_TRUE(ClickTargets::Locate(rows[0]->gameObject()));
  ExpectRect(Row(0).GetWorldRect(), {300, 1060, 480, 100});  // back up to the first row
  const float before = Scrolled();
  ASSERT_TRUE(ClickTargets::Locate(rows[1]->gameObject()));
  // Exact equality is meant: row 1, at y 950 to 1050, is fully in view, so the offset must not be
  // touched.
  EXPECT_EQ(Scrolled(), before) << "a row in view needs no scrolling";
}

TEST_F(ScrollRectTest, ContentThatIsNotAChildOfTheViewportIsRefused) {
  LogCapture log;
  // Row 0 is a child of the content, so it is only a grandchild of the viewport. The refusal must
  // keep the old content and log one error.
  scroll->SetContent(&Row(0));
  EXPECT_EQ(scroll->Content(), content);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsText("[ScrollRect - SetContent] 'Canvas/List/Content/Row 0' is not a "
                               "direct child of the viewport 'Canvas/List'"));
}

// The canvas and the target are both 64 x 48 at scale 1, so one UI unit is one pixel.
class ScrollRectDrawTest : public UiTest {
 protected:
  ScrollRectDrawTest() : UiTest(64, 48) {
    std::string error;
    target = OffscreenCanvas::Create(64, 48, error);
    EXPECT_TRUE(target) << error;
  }
  // Takes y from the bottom as the UI does, while PixelAt counts rows from the top: y 20 reads row
  // 27.
  Pixel At(int x, int y) { return target->PixelAt(x, 47 - y); }
  std::unique_ptr<OffscreenCanvas> target;
};

TEST_F(ScrollRectDrawTest, RowsDrawOnlyInsideTheView) {
  // A 20 x 20 view at x 22..42, y 14..34, over a red row 30 high that sticks out below it.
  RectTransform* list = UiFactory::CreateScrollView("List", *root, {20, 20});
  // The row hangs from the view's top at y 34 down to y 4, so y 20 is inside the view and y 10 in
  // the clipped part.
  UiFactory::CreateImage("Row", list->transform(), Color(1, 0, 0), {20, 30});
  // A later sibling of the view, drawn after it. It would vanish if the view's clip were still in
  // force.
  Box("Outside", *root, {0, 0}, {10, 10}, Color(0, 0, 1));
  Frames();
  target->Draw().Clear(Color::Black());
  RenderQueue::Main().Draw(target->Draw());
  EXPECT_EQ(At(30, 20), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(30, 10), (Pixel{0, 0, 0, 255})) << "the part below the view is clipped";
  EXPECT_EQ(At(5, 5), (Pixel{0, 0, 255, 255})) << "what follows the view draws unclipped";
}

}  // namespace
}  // namespace tuft::uitest
