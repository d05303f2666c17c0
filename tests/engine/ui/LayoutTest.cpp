// Rectangles under a canvas: anchors, pivot, stretching, offsets, following the parent, and the
// scaler's scale at several screen shapes.
#include <cmath>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"

namespace tuft::uitest {
namespace {

// The tests count on a 1080 x 1920 screen with one canvas over it. An object created with a size
// starts centred on (540, 960), which is where most of the expected numbers come from.
class LayoutTest : public UiTest {};

TEST_F(LayoutTest, CanvasCoversTheScreenAtItsScale) {
  canvas->GetComponent<CanvasScaler>()->SetUiScaleMode(
      CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Half the reference resolution both ways, so the scale is 0.5. The rectangle keeps its 1080 x
  // 1920 units, and the scale on the transform brings it down to the 540 x 960 pixels; z is not
  // scaled.
  Screen::SetSize(540, 960);
  Frames();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  RectTransform& rect = canvas->rectTransform();
  EXPECT_EQ(rect.Size(), (Vector2{1080, 1920}));
  EXPECT_EQ(canvas->transform().Position(), (Vector3{270, 480, 0}));
  EXPECT_EQ(canvas->transform().LocalScale(), (Vector3{0.5f, 0.5f, 1}));
  ExpectRect(rect.GetWorldRect(), {0, 0, 540, 960});
}

// The match counts only in the MatchWidthOrHeight mode, where 0 follows the width and 1 the
// height. The Expand and Shrink rows just pass 0.
struct ScaleCase {
  Vector2 screen;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float expected;
};

TEST_F(LayoutTest, ScalerScaleAtSeveralAspectRatios) {
  using Mode = CanvasScaler::ScreenMatchMode;
  // Each row starts from two ratios, screen width over 1080 and screen height over 1920. For 1080
  // x 2400 they are 1 and 1.25, and a match of 0.5 blends them as powers: 1^0.5 * 1.25^0.5, about
  // 1.118, not the plain mean of 1.125. For 1920 x 1080 they are 1.778 and 0.5625; Expand takes
  // the smaller and Shrink the larger.
  const ScaleCase cases[] = {
      {{1080, 1920}, Mode::MatchWidthOrHeight, 0.3f, 1},
      {{540, 960}, Mode::MatchWidthOrHeight, 0, 0.5f},
      {{1080, 2400}, Mode::MatchWidthOrHeight, 0, 1},
      {{1080, 2400}, Mode::MatchWidthOrHeight, 1, 1.25f},
      {{1080, 2400}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
      {{1536, 2048}, Mode::MatchWidthOrHeight, 1, 1.0666667f},  // a 3:4 tablet
      {{1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, 1},        // log-blend: 16/9 * 9/16
      {{1920, 1080}, Mode::Expand, 0, 0.5625f},
      {{1920, 1080}, Mode::Shrink, 0, 1920.0f / 1080},
  };
  // Stands alone without a canvas: ComputeScale works from the settings and the screen size it is
  // given.
  CanvasScaler scaler;
  scaler.SetReferenceResolution({1080, 1920});
  for (const ScaleCase& c : cases) {
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ComputeScale(c.screen), c.expected, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // In this mode the set factor is the answer, whatever the screen size.
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler.SetScaleFactor(2);
  EXPECT_FLOAT_EQ(scaler.ComputeScale({100, 100}), 2);
}

TEST_F(LayoutTest, ChangingTheMatchReLaysTheCanvasOutAtOnce) {
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  Screen::SetSize(1080, 2400);
  Frames();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
  // No frame runs after this call, so the setter itself has to bring the canvas up to date.
  // Following the height gives 2400 / 1920 = 1.25, and the canvas is then 2400 / 1.25 = 1920 units
  // high.
  scaler->SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.25f);
  EXPECT_FLOAT_EQ(canvas->transform().LocalScale().y, 1.25f);
  EXPECT_NEAR(canvas->rectTransform().Size().y, 1920, 1e-3);
}

TEST_F(LayoutTest, BadScalerSettingsAreRefusedWithAMessage) {
  // Has to exist before the setters run, or their messages would not be caught.
  LogCapture log;
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // A reference side of 0 would end up as a divisor in the scale. Each refused call leaves the old
  // value in place and writes one error, hence the count of 2.
  scaler->SetReferenceResolution({0, 1920});
  scaler->SetScaleFactor(-1);
  EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{1080, 1920}));
  EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsText("[CanvasScaler - SetReferenceResolution] The reference resolution"));
}

TEST_F(LayoutTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  RectTransform& centred =
      RectTransform::Of(*UiFactory::CreateObject("Centred", *root, {200, 100}));
  // The anchors stay at the centre of the screen. With the pivot at the lower left corner, that
  // corner lands on (540 + 10, 960 + 20).
  centred.SetPivot({0, 0});
  centred.SetAnchoredPosition({10, 20});
  ExpectRect(centred.GetWorldRect(), {550, 980, 200, 100});

  RectTransform& corner = RectTransform::Of(*UiFactory::CreateObject("Corner", *root, {100, 50}));
  corner.SetAnchors({1, 1}, {1, 1});
  // Anchors and pivot are both the upper right corner, so the position is the gap between the two
  // corners: the right edge is at 1080 - 5 = 1075 and the left at 975. GetRect is measured from
  // the pivot, so all of it lies on the negative side.
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-5, -5});
  ExpectRect(corner.GetWorldRect(), {975, 1865, 100, 50});
  EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-5, -5}));
  EXPECT_EQ(corner.GetRect(), (Rect{-100, -50, 100, 50}));
}

TEST_F(LayoutTest, StretchedRectanglesFollowOffsets) {
  RectTransform& panel = RectTransform::Of(*UiFactory::CreateObject("Panel", *root));
  panel.Stretch();
  // For a stretched rectangle the offsets are insets from the anchored edges: the width is 1080 -
  // 10 - 30 = 1040. The size delta is the upper offset minus the lower one, -30 - 10 = -40, so it
  // is negative when the rectangle is smaller than its anchor area.
  panel.SetOffsetMin({10, 20});
  panel.SetOffsetMax({-30, -40});
  ExpectRect(panel.GetWorldRect(), {10, 20, 1040, 1860});
  EXPECT_EQ(panel.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(panel.OffsetMax(), (Vector2{-30, -40}));
  EXPECT_EQ(panel.SizeDelta(), (Vector2{-40, -60}));

  // A child stretched over half the panel's width.
  RectTransform& half = RectTransform::Of(*UiFactory::CreateObject("Half", panel.transform()));
  half.SetAnchors({0.5f, 0}, {1, 1});
  // With no size delta and no shift the rectangle is exactly its anchor area, the right half of
  // the panel: it starts at 10 + 1040 / 2 = 530.
  half.SetSizeDelta({0, 0});
  half.SetAnchoredPosition({0, 0});
  ExpectRect(half.GetWorldRect(), {530, 20, 520, 1860});
  // The anchors still span the panel's height of 1860, so the size delta has to become 100 - 1860
  // = -1760 for a size of 100.
  half.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_NEAR(half.Size().y, 100, 1e-3);
}

TEST_F(LayoutTest, OffsetsKeepTheOtherCornerWhateverThePivot) {
  RectTransform& rect = RectTransform::Of(*UiFactory::CreateObject("Rect", *root, {200, 100}));
  // Off centre, and different on each axis, so a mistake with the pivot shows. Moving the lower
  // corner by (10, 20) has to shift the anchored position by (7.5, 5), the share of the change
  // that lies between the pivot and the fixed corner.
  rect.SetPivot({0.25f, 0.75f});
  rect.SetAnchoredPosition({40, -30});
  const Rect before = rect.GetWorldRect();
  rect.SetOffsetMin(rect.OffsetMin() + Vector2{10, 20});
  const Rect after = rect.GetWorldRect();
  EXPECT_NEAR(after.XMin(), before.XMin() + 10, 1e-3);
  EXPECT_NEAR(after.YMin(), before.YMin() + 20, 1e-3);
  EXPECT_NEAR(after.XMax(), before.XMax(), 1e-3);
  EXPECT_NEAR(after.YMax(), before.YMax(), 1e-3);
  // Now the upper corner moves and the lower one must stay where the first change left it, at 10
  // past the start.
  rect.SetOffsetMax(rect.OffsetMax() + Vector2{5, 5});
  EXPECT_NEAR(rect.GetWorldRect().XMax(), before.XMax() + 5, 1e-3);
  EXPECT_NEAR(rect.GetWorldRect().XMin(), before.XMin() + 10, 1e-3);
}

TEST_F(LayoutTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
  RectTransform& panel = RectTransform::Of(*UiFactory::CreateObject("Panel", *root, {400, 400}));
  RectTransform& badge =
      RectTransform::Of(*UiFactory::CreateObject("Badge", panel.transform(), {20, 20}));
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetAnchoredPosition({-10, -10});
  const Vector2 before = badge.GetWorldRect().Center();
  // The panel grows by 200 about its centre, so its right edge, and the badge with it, moves by
  // 100. Its height does not change, so neither does the badge's y.
  panel.SetSizeDelta({600, 400});
  EXPECT_EQ(badge.AnchoredPosition(), (Vector2{-10, -10}));
  EXPECT_NEAR(badge.GetWorldRect().Center().x, before.x + 100, 1e-3);
  EXPECT_NEAR(badge.GetWorldRect().Center().y, before.y, 1e-3);
}

TEST_F(LayoutTest, ScreenChangesReachCornerAnchoredObjectsAtTheNextLayout) {
  RectTransform& corner = RectTransform::Of(*UiFactory::CreateObject("Corner", *root, {100, 100}));
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetPivot({1, 0});
  corner.SetAnchoredPosition({0, 0});
  Frames();
  Screen::SetSize(720, 1280);
  Frames();
  // Reads the transform directly, which lays nothing out, so this checks the work of the frame.
  // The query after the next screen change is the opposite case: no frame runs, and GetWorldRect
  // has to do the layout.
  EXPECT_EQ(corner.transform().Position(), (Vector3{720, 0, 0})) << "laid out by the frame";
  Screen::SetSize(800, 1280);
  ExpectRect(corner.GetWorldRect(), {700, 0, 100, 100});  // a query lays out first
}

// The frame's fit compares the canvas with the screen every time: whatever moved it since, on its
// own transform or through a plain object above it, is put back.
TEST_F(LayoutTest, TheFramePutsBackACanvasMovedAwayFromTheScreen) {
  Transform& t = canvas->transform();
  // Lets the layout settle first, so the next frame has to notice the move and cannot be putting
  // the canvas in place for the first time.
  Frames(3);
  ASSERT_EQ(t.Position(), (Vector3{540, 960, 0}));
  t.SetLocalPosition({10, 20, 5});
  t.SetLocalRotation(Quaternion::Euler({0, 0, 30}));
  t.SetLocalScale({2, 2, 2});
  Frames();
  EXPECT_EQ(t.Position(), (Vector3{540, 960, 0}));
  EXPECT_EQ(t.Rotation(), Quaternion::Identity());
  EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));

  GameObject* holder = GameObject::Create("Holder");
  t.SetParent(&holder->transform(), false);
  Frames(2);
  holder->transform().SetLocalPosition({100, -50, 0});
  // The scale is uneven, so the canvas needs a different correction on each axis: a local scale of
  // 0.5 and 0.25, and a local position of (540 - 100) / 2 = 220 and (960 + 50) / 4 = 252.5.
  holder->transform().SetLocalScale({2, 4, 1});
  Frames();
  EXPECT_EQ(t.Position(), (Vector3{540, 960, 0}));
  EXPECT_EQ(t.LossyScale(), (Vector3{1, 1, 1}));
  ExpectRect(canvas->rectTransform().GetWorldRect(), {0, 0, 1080, 1920});

  canvas->rectTransform().SetSizeDelta({10, 10});  // a rectangle change
  Frames();
  EXPECT_EQ(canvas->rectTransform().SizeDelta(), (Vector2{1080, 1920}));
}

// Quiet frames skip the walk over every rectangle; a move to another parent after them must
// still reach the layout, and so must a grouped row moved by its transform alone.
TEST_F(LayoutTest, AfterQuietFramesAReparentAndAMovedGroupRowAreStillNoticed) {
  // The two parents share a centre and differ in width, so the right edge the child hangs on moves
  // from 940 to 640 when it changes parent.
  GameObject* wide = UiFactory::CreateObject("Wide", *root, {800, 400});
  GameObject* narrow = UiFactory::CreateObject("Narrow", *root, {200, 400});
  RectTransform& edge = RectTransform::Of(*UiFactory::CreateObject("Edge", wide->transform(),
                                                                  {50, 50}));
  edge.SetAnchors({1, 0.5f}, {1, 0.5f});
  edge.SetPivot({1, 0.5f});
  edge.SetAnchoredPosition({0, 0});
  GameObject* list = UiFactory::CreateObject("List", *root, {400, 1000});
  list->AddComponent<LayoutGroup>()->alignment = LayoutGroup::Alignment::Start;
  RectTransform& rowA = RectTransform::Of(*UiFactory::CreateObject("A", list->transform(),
                                                                   {100, 100}));
  RectTransform& rowB = RectTransform::Of(*UiFactory::CreateObject("B", list->transform(),
                                                                   {100, 50}));
  Frames(3);
  // Read as laid out, without the layout that GetWorldRect would start; otherwise the query would
  // repair what a frame had missed.
  ExpectRect(edge.WorldRectAsLaidOut(), {890, 935, 50, 50});
  const Rect placedA = rowA.WorldRectAsLaidOut();
  const Rect placedB = rowB.WorldRectAsLaidOut();
  ExpectRect(placedA, {340, 1360, 100, 100});

  edge.transform().SetParent(&narrow->transform(), false);
  Frames(3);
  ExpectRect(edge.WorldRectAsLaidOut(), {590, 935, 50, 50});  // the right edge of the narrow one

  // B is pushed both along and across the column, and later A just a little along it. One frame
  // has to put each back, even though no size, order or setting has changed.
  rowB.transform().SetLocalPosition(rowB.transform().LocalPosition() + Vector3{25, 40, 0});
  Frames();
  ExpectRect(rowB.WorldRectAsLaidOut(), placedB);
  rowA.transform().SetLocalPosition(rowA.transform().LocalPosition() + Vector3{0, -7, 0});
  Frames();
  ExpectRect(rowA.WorldRectAsLaidOut(), placedA);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rect = RectTransform::Of(*UiFactory::CreateObject("Moving", *root, {50, 50}));
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetAnchoredPosition({100, -100});
  // Outside a group a move of the transform is kept: 30 up turns the anchored y from -100 into
  // -70. The frame after it must not put the old position back.
  rect.transform().SetPosition(rect.transform().Position() + Vector3{0, 30, 0});
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, -70}));
  Frames();
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, -70})) << "layout keeps the tween's move";
}

TEST_F(LayoutTest, ScaleAndRotationShapeTheWorldRectangleAndHits) {
  RectTransform& rect = RectTransform::Of(*UiFactory::CreateObject("Bar", *root, {200, 20}));
  // The scale works about the pivot in the centre: 200 * 0.5 = 100 wide and 20 * 2 = 40 high,
  // around (540, 960).
  rect.transform().SetLocalScale({0.5f, 2, 1});
  ExpectRect(rect.GetWorldRect(), {490, 940, 100, 40});
  rect.transform().SetLocalEulerAngles({0, 0, 90});
  // The quarter turn swaps the two sides. The wider tolerance leaves room for rounding in the
  // rotation.
  ExpectRect(rect.GetWorldRect(), {520, 910, 40, 100}, 1e-2f);
  // Inside the upright bar, which reaches y 1010, but above the unturned one, which ends at 980.
  // The next point is the reverse: inside the unturned bar and right of the upright one.
  EXPECT_TRUE(rect.ContainsScreenPoint({540, 1005}));
  EXPECT_FALSE(rect.ContainsScreenPoint({580, 960}));
  // With no width, the point cannot be brought back into the rectangle's own space by dividing by
  // the scale, so even the centre must count as a miss.
  rect.transform().SetLocalScale({0, 2, 1});
  EXPECT_FALSE(rect.ContainsScreenPoint({540, 960})) << "a rectangle scaled to nothing";
}

TEST_F(LayoutTest, SafeAreaOffsetRaisesWhatIsAnchoredToItsBottom) {
  RectTransform& safe = RectTransform::Of(*UiFactory::CreateObject("Safe Area", *root));
  safe.Stretch();
  RectTransform& bar =
      RectTransform::Of(*UiFactory::CreateObject("Bottom Bar", safe.transform(), {0, 100}));
  // Stretched along the bottom of the safe area and standing on it with its pivot, so the bar's
  // own y is the height of that bottom edge.
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  bar.SetAnchoredPosition({0, 0});
  // No frame runs between this and the check of the bar, so the setter has to carry the change
  // down to the children. 168.75 is exact as a float, which allows the plain comparison of the
  // offset.
  safe.SetOffsetMin({0, 168.75f});
  EXPECT_EQ(safe.OffsetMin(), (Vector2{0, 168.75f}));
  EXPECT_NEAR(bar.transform().Position().y, 168.75f, 1e-3) << "children follow at once";
  safe.SetOffsetMin({0, 0});
  EXPECT_NEAR(bar.transform().Position().y, 0, 1e-3);
}

TEST_F(LayoutTest, ClonesTakeTheirPlaceUnderTheNewParent) {
  GameObject* templateRoot = GameObject::CreateTemplate("Row");
  RectTransform& row = RectTransform::Of(*templateRoot);
  row.SetSizeDelta({300, 80});
  RectTransform& label =
      RectTransform::Of(*UiFactory::CreateObject("Label", *&templateRoot->transform(), {100, 20}));
  label.SetAnchors({0, 1}, {0, 1});
  label.SetPivot({0, 1});
  label.SetAnchoredPosition({8, -4});

  RectTransform& list = RectTransform::Of(*UiFactory::CreateObject("List", *root, {600, 600}));
  GameObject* clone = Instantiate(*templateRoot, &list.transform());
  RectTransform& clonedLabel = RectTransform::Of(*clone->FindChild("Label"));
  // The clone is centred in the list: 540 - 150 = 390 and 960 - 40 = 920. Its label hangs from the
  // upper left corner, so it starts at 390 + 8 = 398, and its lower edge is at 1000 - 4 - 20 =
  // 976.
  ExpectRect(RectTransform::Of(*clone).GetWorldRect(), {390, 920, 300, 80});
  ExpectRect(clonedLabel.GetWorldRect(), {398, 976, 100, 20});
  EXPECT_EQ(clonedLabel.AnchoredPosition(), (Vector2{8, -4}));
}

// What a canvas and a rectangle find above them is kept between frames: it must follow every move
// under another parent and every canvas, rectangle or scaler that comes or goes.
TEST_F(LayoutTest, CanvasesAndRectanglesFollowReparentingAndComponentsComingAndGoing) {
  Screen::SetSize(540, 960);
  Canvas* inner = UiFactory::CreateCanvas("Inner");
  inner->GetComponent<CanvasScaler>()->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  Frames();
  ASSERT_TRUE(inner->IsRootCanvas());
  EXPECT_FLOAT_EQ(inner->ScaleFactor(), 0.5f);

  // The answers below are asked without a frame in between, so what was kept from the time as a
  // root canvas has to be dropped by the move itself.
  inner->transform().SetParent(root, false);
  EXPECT_FALSE(inner->IsRootCanvas());
  EXPECT_EQ(inner->rectTransform().RootCanvas(), canvas);
  EXPECT_EQ(inner->rectTransform().ParentRect(), &canvas->rectTransform());
  inner->transform().SetParent(nullptr, false);
  EXPECT_TRUE(inner->IsRootCanvas());
  EXPECT_EQ(inner->rectTransform().ParentRect(), nullptr);

  Destroy(inner->GetComponent<CanvasScaler>());
  Frames();
  EXPECT_FLOAT_EQ(inner->ScaleFactor(), 1) << "without a scaler the canvas keeps its own scale";
  // A scaler added later has to be found as well. Its factor of 2 differs from both earlier
  // scales, 0.5 and 1, so a kept value cannot pass.
  auto* scaler = inner->gameObject().AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2);
  Frames();
  EXPECT_FLOAT_EQ(inner->ScaleFactor(), 2);

  // A plain object above a rectangle, which later becomes a canvas of its own.
  GameObject* holder = GameObject::Create("Holder");
  GameObject* leaf = GameObject::Create("Leaf");
  leaf->transform().SetParent(&holder->transform(), false);
  RectTransform& leafRect = RectTransform::Of(*leaf);
  // Asked before there is a canvas above, so that the empty answers have been looked up once and
  // must be replaced when one is added.
  EXPECT_EQ(leafRect.ParentRect(), nullptr);
  EXPECT_EQ(leafRect.RootCanvas(), nullptr);
  // The canvas brings a rectangle to the plain holder too, which becomes the leaf's parent
  // rectangle.
  Canvas* made = holder->AddComponent<Canvas>();
  EXPECT_EQ(leafRect.RootCanvas(), made);
  EXPECT_EQ(leafRect.ParentRect(), &made->rectTransform());
  // The next check comes without a frame, so the leaf has to forget this canvas as soon as it is
  // destroyed.
  Destroy(made);
  EXPECT_EQ(leafRect.RootCanvas(), nullptr);
}

}  // namespace
}  // namespace tuft::uitest
