// Columns and rows of children: padding, spacing, alignment, stretching, hidden children that
// close their gap, and groups that fit their content.
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace tuft::uitest {
namespace {

// The list is centred on the screen, and its paddings and spacing all differ, so a value taken
// from the wrong side shows up in the expected rectangles. The right padding stays at its default
// until a test sets it.
class LayoutGroupTest : public UiTest {
 protected:
  LayoutGroupTest() {
    list = UiFactory::CreateObject("List", *root, {400, 1000});
    group = list->AddComponent<LayoutGroup>();
    group->spacing = 10;
    group->paddingTop = 20;
    group->paddingLeft = 30;
    group->paddingBottom = 5;
  }
  // Without a parent the child goes into the list. The order of the calls is the sibling order,
  // and so the order in which the group places the children.
  RectTransform& Child(const std::string& name, Vector2 size, GameObject* parent = nullptr) {
    return RectTransform::Of(
        *UiFactory::CreateObject(name, (parent ? parent : list)->transform(), size));
  }
  GameObject* list = nullptr;
  LayoutGroup* group = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksActiveChildrenFromTheTop) {
  // The list spans y 460..1460 and x 340..740 on the 1080 x 1920 screen.
  RectTransform& a = Child("A", {200, 100});
  RectTransform& b = Child("B", {100, 50});
  RectTransform& c = Child("C", {300, 80});
  group->alignment = LayoutGroup::Alignment::Start;
  // Lays the group out at once. After the hidden child below, Frames has to do the same by itself.
  // From the top at 1460, less 20 of padding, A takes 1340 to 1440, then after a gap of 10 B takes
  // 1280 to 1330 and C 1190 to 1270.
  group->Arrange();
  ExpectRect(a.GetWorldRect(), {370, 1340, 200, 100});
  ExpectRect(b.GetWorldRect(), {370, 1280, 100, 50});
  ExpectRect(c.GetWorldRect(), {370, 1190, 300, 80});
  EXPECT_FLOAT_EQ(group->ContentLength(), 20 + 100 + 10 + 50 + 10 + 80 + 5);

  // B's 50 and one gap of 10 drop out, so C rises by 60, from 1190 to 1250.
  b.gameObject().SetActive(false);
  Frames();
  ExpectRect(c.GetWorldRect(), {370, 1250, 300, 80});  // the hidden child takes no room

  group->alignment = LayoutGroup::Alignment::Center;
  group->Arrange();
  EXPECT_NEAR(c.GetWorldRect().Center().x, 540 + 15, 1e-3) << "centred inside the padding";
  // Stretching replaces A's own width of 200 with what the paddings leave, 400 - 30 - 10 = 360.
  // Its height along the column stays 100.
  group->stretchAcross = true;
  group->paddingRight = 10;
  group->Arrange();
  ExpectRect(a.GetWorldRect(), {370, 1340, 360, 100});
}

TEST_F(LayoutGroupTest, GroupsThatFitTheirContentResizeNestedListsAtOnce) {
  group->fitContent = true;
  RectTransform& header = Child("Header", {400, 60});
  GameObject* inner = UiFactory::CreateObject("Inner", list->transform(), {400, 0});
  auto* innerGroup = inner->AddComponent<LayoutGroup>();
  innerGroup->fitContent = true;
  Child("Row 1", {400, 40}, inner);
  Child("Row 2", {400, 40}, inner);
  // Only the outer group is asked, yet the inner one starts with no height and has to be fitted
  // first, because its 80 is part of the outer length of 175.
  group->Arrange();
  EXPECT_FLOAT_EQ(RectTransform::Of(*inner).Size().y, 80);
  EXPECT_FLOAT_EQ(RectTransform::Of(*list).Size().y, 20 + 60 + 10 + 80 + 5);
  // The list shrinks from 1000 to 175 about its centre, so its top edge moves; the header has to
  // be placed against the new edge.
  EXPECT_NEAR(header.GetWorldRect().YMax(), RectTransform::Of(*list).GetWorldRect().YMax() - 20,
              1e-3);
}

TEST_F(LayoutGroupTest, ARowRunsFromTheLeft) {
  group->direction = LayoutGroup::Direction::Horizontal;
  group->alignment = LayoutGroup::Alignment::End;  // the bottom of a row
  group->paddingBottom = 0;
  RectTransform& a = Child("A", {100, 100});
  RectTransform& b = Child("B", {50, 30});
  Frames();
  // A starts at 340 + 30 and B one gap after it, at 370 + 100 + 10 = 480. With no bottom padding
  // both rest on the list's lower edge at 460.
  ExpectRect(a.GetWorldRect(), {370, 460, 100, 100});
  ExpectRect(b.GetWorldRect(), {480, 460, 50, 30});
}

// Changes that no setter reports reach the layout at the next frame all the same.
TEST_F(LayoutGroupTest, TheFrameNoticesChangesMadeAroundTheSetters) {
  group->alignment = LayoutGroup::Alignment::Start;
  RectTransform& a = Child("A", {100, 100});
  RectTransform& b = Child("B", {100, 50});
  RectTransform& c = Child("C", {100, 80});
  // Lies exactly over the first list but has no padding or spacing, so the x of a row tells which
  // group placed it: 340 here, 370 there.
  GameObject* other = UiFactory::CreateObject("Other", *root, {400, 1000});
  other->AddComponent<LayoutGroup>()->alignment = LayoutGroup::Alignment::Start;
  Frames();
  ExpectRect(c.GetWorldRect(), {370, 1190, 100, 80});

  // A plain field, so nothing is told of the change. C lies below two gaps, each 20 larger, and
  // drops by 40.
  group->spacing = 30;
  Frames();
  ExpectRect(c.GetWorldRect(), {370, 1150, 100, 80});  // a changed setting

  // C now starts at the top, 1440 - 80 = 1360, and A follows after the wider gap, 1360 - 30 - 100
  // = 1230.
  c.transform().SetAsFirstSibling();
  Frames();
  ExpectRect(c.GetWorldRect(), {370, 1360, 100, 80});  // a new sibling order
  ExpectRect(a.GetWorldRect(), {370, 1230, 100, 100});

  b.transform().SetParent(&other->transform(), false);
  Frames();
  ExpectRect(b.GetWorldRect(), {340, 1410, 100, 50});  // placed by its new group
  a.transform().SetParent(&other->transform(), false);
  Frames();
  ExpectRect(a.GetWorldRect(), {340, 1310, 100, 100});  // after B in its new group

  c.transform().SetLocalPosition(c.transform().LocalPosition() + Vector3{0, 40, 0});
  Frames();
  ExpectRect(c.GetWorldRect(), {370, 1360, 100, 80});  // a group keeps its children in place

  RectTransform& row = Child("Row", {400, 40}, other);
  Frames();
  ExpectRect(row.GetWorldRect(), {340, 1270, 400, 40});  // a new child
  // Two changes in one frame: with A gone the row moves up directly under B, and its new height
  // counts, 1410 - 60 = 1350.
  row.SetSizeDelta({400, 60});
  a.gameObject().SetActive(false);
  Frames();
  ExpectRect(row.GetWorldRect(), {340, 1350, 400, 60});  // hidden and resized siblings
}

// A frame's pass lays out only what changed; whatever changed, it must leave every rectangle where
// a refresh of the whole tree puts it.
TEST_F(LayoutGroupTest, AFramePassPlacesEverythingAsAWholeRefreshWould) {
  group->fitContent = true;
  std::vector<RectTransform*> rects;
  // Each row carries a label anchored to its upper right corner, so a pass that moves a row but
  // forgets what hangs below it leaves the label in the wrong place. Both are recorded for the
  // comparison.
  auto row = [&](const std::string& name, GameObject* parent) -> RectTransform& {
    RectTransform& r = Child(name, {400, 60}, parent);
    RectTransform& label = RectTransform::Of(
        *UiFactory::CreateObject(name + " Label", r.transform(), {120, 30}));
    label.SetAnchors({1, 1}, {1, 1});
    label.SetAnchoredPosition({-70, -20});
    rects.push_back(&r);
    rects.push_back(&label);
    return r;
  };
  RectTransform& a = row("A", nullptr);
  RectTransform& b = row("B", nullptr);
  GameObject* inner = UiFactory::CreateObject("Inner", list->transform(), {400, 0});
  inner->AddComponent<LayoutGroup>()->fitContent = true;
  rects.push_back(&RectTransform::Of(*inner));
  RectTransform& first = row("First", inner);
  RectTransform& second = row("Second", inner);
  RectTransform& spare = row("Spare", inner);
  spare.gameObject().SetActive(false);
  row("C", nullptr);
  Frames();

  // The pass's rectangles must be read before RefreshTree overwrites them, and with
  // WorldRectAsLaidOut, since GetWorldRect lays out first and would hide a rectangle the pass
  // missed.
  auto expectAsWholeRefresh = [&](const char* change) {
    Frames();
    std::vector<Rect> passed;
    for (RectTransform* r : rects) passed.push_back(r->WorldRectAsLaidOut());
    canvas->rectTransform().RefreshTree();
    for (std::size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE(std::string(change) + ": " + rects[i]->gameObject().Name());
      ExpectRect(passed[i], rects[i]->WorldRectAsLaidOut());
    }
  };
  b.gameObject().SetActive(false);
  expectAsWholeRefresh("a row hidden");
  // Spare takes the place of First with the same height, so Inner stays 120 long and gives the
  // outer group no reason to move anything, while Second still has to move up.
  first.gameObject().SetActive(false);
  spare.gameObject().SetActive(true);
  expectAsWholeRefresh("a nested list that kept its length");
  second.SetPivot({0, 0.5f});
  expectAsWholeRefresh("a nested row's pivot");
  // Showing B makes the list 70 longer. It grows about its centre, so A moves up by 35 in the same
  // frame in which its label changes size.
  RectTransform::Of(*a.gameObject().Children().front()).SetSizeDelta({200, 40});
  b.gameObject().SetActive(true);
  expectAsWholeRefresh("a label resized as its row moves");
  a.SetSizeDelta({400, 90});
  expectAsWholeRefresh("a row resized");
}

}  // namespace
}  // namespace tuft::uitest
