// Images: the filled part for every fill method, preserved aspect, native size, and what the
// canvas pass draws (order between siblings and canvases, sprites the right way up).
#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectMask.h"

namespace tuft::uitest {
namespace {

using Method = Image::FillMethod;

// Half the absolute cross product of two sides, so the winding of a triangle does not matter. The
// corners (0, 0), (1, 0), (0, 1) give |1 * 1 - 0 * 0| / 2 = 0.5.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Measured on the uvs and not on the positions, so the result is the share of the image shown,
// whatever the size of its box: a full image gives 1. Triangles that overlap are counted twice, so
// an overlapping mesh fails the area check too. An empty mesh gives 0.
float Area(const Image::Mesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    area += TriangleArea(mesh.uvs[mesh.indices[i]], mesh.uvs[mesh.indices[i + 1]],
                         mesh.uvs[mesh.indices[i + 2]]);
  }
  return area;
}

bool Covers(const Image::Mesh& mesh, Vector2 p) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector2 a = mesh.uvs[mesh.indices[i]], b = mesh.uvs[mesh.indices[i + 1]],
            c = mesh.uvs[mesh.indices[i + 2]];
    const float whole = TriangleArea(a, b, c);
    // A triangle without area has to be skipped: for a point on its line all the areas are 0, and
    // the sum would match. The tolerance lets a point on an edge count as covered, so the points
    // in the cases keep away from the edges of the fill.
    if (whole > 0 && std::fabs(TriangleArea(p, a, b) + TriangleArea(p, b, c) +
                               TriangleArea(p, c, a) - whole) < 1e-4f) {
      return true;
    }
  }
  return false;
}

struct FillCase {
  Method method;
  // A plain number because its meaning hangs on the method: 1 is the right edge for a horizontal
  // fill and the top edge for a vertical one.
  int origin;
  bool clockwise;
  float amount;
  // As a share of the unit square. It equals the amount in the cases below because their radial
  // fills stop at multiples of an eighth of a turn, where a wedge's share of the square is also
  // its share of the angle.
  float area;
  Vector2 inside;   // a point of the unit square that must be shown
  Vector2 outside;  // one that must not
};

class ImageTest : public UiTest {};

TEST_F(ImageTest, FillAmountsShowTheRightPart) {
  // To read a row, take Radial360 with origin 1: the sweep starts at the right and goes clockwise,
  // so downwards. An eighth is the triangle (0.5, 0.5), (1, 0.5), (1, 0) with area 0.125, which
  // holds (0.9, 0.45) but not (0.9, 0.55).
  const FillCase cases[] = {
      {Method::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {Method::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {Method::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
      {Method::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
      // From the bottom, clockwise: the lower-left quarter first.
      {Method::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      {Method::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
      {Method::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {Method::Radial360, 1, true, 0.125f, 0.125f, {0.9f, 0.45f}, {0.9f, 0.55f}},
      {Method::Radial360, 0, true, 0.75f, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
      // Around the lower-left corner, clockwise from the left edge.
      {Method::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {Method::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      // Around the middle of the bottom edge, clockwise from the left.
      {Method::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {Method::Radial180, 1, false, 0.5f, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
  };
  // One image serves all the cases, so each case has to set the method, origin, direction and
  // amount; a setting left out would carry over from the row before.
  Image* image = Box("Fill", *root, {0, 0}, {200, 100});
  image->SetType(Image::ImageType::Filled);
  for (const FillCase& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const Image::Mesh mesh = image->BuildMesh();
    SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                      << c.origin << " clockwise " << c.clockwise);
    // The area alone would accept a fill of the right size on the wrong side; the two points
    // settle which side is shown.
    EXPECT_NEAR(Area(mesh), c.area, 1e-4);
    EXPECT_TRUE(Covers(mesh, c.inside));
    EXPECT_FALSE(Covers(mesh, c.outside));
  }
}

TEST_F(ImageTest, FillEndsAndSimpleImagesCoverTheRectangle) {
  Image* image = Box("Fill", *root, {0, 0}, {200, 100});
  image->SetType(Image::ImageType::Filled);
  image->SetFillAmount(0);
  EXPECT_TRUE(image->BuildMesh().indices.empty());
  // Amounts outside 0 to 1 are clamped when they are set: -3 reads back as 0 and 7 as 1.
  image->SetFillAmount(-3);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
  image->SetFillAmount(7);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  EXPECT_NEAR(Area(image->BuildMesh()), 1, 1e-5);
  image->SetType(Image::ImageType::Simple);
  // Set after the switch to Simple, and well below 1, so an area of 1 can only mean that the type
  // decides whether the amount counts.
  image->SetFillAmount(0.1f);
  const Image::Mesh mesh = image->BuildMesh();
  EXPECT_NEAR(Area(mesh), 1, 1e-5) << "a simple image ignores the fill";
  // Positions are local to the pivot (at the lower left here).
  EXPECT_EQ(mesh.positions[2], (Vector2{200, 100}));
}

// Colours just the first and the last pixel, which is the whole texture only at 2 x 1 or 1 x 2,
// the sizes used here. Pixel (0, 0) ends up at the lower left of the drawn image.
std::shared_ptr<Sprite> TwoColourSprite(int width, int height, Color first, Color second) {
  auto texture = Texture2D::Create(width, height, "two colours");
  texture->SetPixel(0, 0, first);
  texture->SetPixel(width - 1, height - 1, second);
  texture->Apply();
  return Sprite::Create(texture);
}

// A 2:1 sprite in a 100 x 100 box keeps the full width and gets half the height, centred on the
// pivot: y runs from -25 to 25.
TEST_F(ImageTest, PreservedAspectAndNativeSize) {
  Image* image = UiFactory::CreateImage("Picture", *root, Color::White(), {100, 100});
  image->SetSprite(TwoColourSprite(2, 1, Color(1, 0, 0), Color(0, 0, 1)));
  image->SetPreserveAspect(true);
  Image::Mesh mesh = image->BuildMesh();
  EXPECT_EQ(mesh.positions[0], (Vector2{-50, -25}));
  EXPECT_EQ(mesh.positions[2], (Vector2{50, 25}));

  auto texture = Texture2D::Create(64, 32);
  // The last argument halves the native size: 64 x 32 pixels at 200 become 32 x 16 units.
  image->SetSprite(Sprite::Create(texture, Rect2D{0, 0, 64, 32}, {0.5f, 0.5f}, 200));
  image->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(image->gameObject()).SizeDelta(), (Vector2{32, 16}));
}

// Screen and target are both 64 x 48, so a box placed in canvas units can be checked at the same
// pixel coordinates.
class ImageDrawTest : public UiTest {
 protected:
  ImageDrawTest() : UiTest(64, 48) {
    std::string error;
    target = OffscreenCanvas::Create(64, 48, error);
    EXPECT_TRUE(target) << error;
  }
  // Draws the frame as the window does: the canvases through the main render queue.
  void DrawFrame() {
    // Tests draw several times into one target; without the clear, pixels of the last frame would
    // remain where an image has since gone, and uncovered pixels would not read as kBlack.
    target->Draw().Clear(Color::Black());
    RenderQueue::Main().Draw(target->Draw());
  }
  // A pixel by screen coordinates (origin bottom left).
  Pixel At(int x, int y) { return target->PixelAt(x, 47 - y); }

  // Its rows count from the top, which is why At turns y over: screen y 5 is row 42.
  std::unique_ptr<OffscreenCanvas> target;
};

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

// The probes sit where boxes overlap: (20, 20) is in both Back and Front, and (37, 37) in both
// Front and Over. (50, 10) is outside all three.
TEST_F(ImageDrawTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  Box("Back", *root, {0, 0}, {30, 30}, Color(1, 0, 0));
  Box("Front", *root, {10, 10}, {30, 30}, Color(0, 0, 1));
  Canvas* top = UiFactory::CreateCanvas("Top", nullptr, {64, 48}, 0, 1);
  // Keeps one unit at one pixel on this canvas too, so Over spans 35 to 45 both ways.
  top->GetComponent<CanvasScaler>()->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  Box("Over", top->transform(), {35, 35}, {10, 10}, Color(0, 1, 0));
  DrawFrame();
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(20, 20), kBlue);
  EXPECT_EQ(At(37, 37), kGreen);
  EXPECT_EQ(At(50, 10), kBlack);
}

// A plain fill is not drawn where a later opaque fill covers it; what shows must be as if it
// were: the translucent panel in the gaps and where the mask clips a card, each card over it.
TEST_F(ImageDrawTest, FillsUnderOpaqueFillsShowAsIfDrawn) {
  Image* panel = Box("Panel", *root, {0, 0}, {64, 48}, Color(1, 1, 1, 0.5f));
  GameObject* list = UiFactory::CreateObject("List", panel->transform(), {40, 48});
  RectTransform& listRect = RectTransform::Of(*list);
  listRect.SetAnchors({0, 0}, {0, 0});
  listRect.SetPivot({0, 0});
  listRect.SetAnchoredPosition({0, 0});
  // The list is 40 wide and the first card runs from x 4 to 54, so the mask cuts off its last 14
  // units. The pixel (45, 10) lies in that part.
  list->AddComponent<RectMask>();
  Box("Card", list->transform(), {4, 4}, {50, 20}, Color(1, 0, 0));
  Box("Second Card", list->transform(), {4, 28}, {20, 10}, Color(0, 0, 1));
  // Spans y 40 to 44, and Over covers y 40 to 42 of it. So row 43 shows the pure green and row 41
  // a blend.
  Box("Halfway", *root, {30, 40}, {10.5f, 4}, Color(0, 1, 0));
  Box("Over", *root, {0, 40}, {64, 2}, Color(1, 1, 1, 0.5f));
  DrawFrame();
  // Taken left of the cards, where just the panel is drawn: half white over black is about 128.
  // The later comparisons with it are exact, so a panel left out or blended twice in a gap would
  // show.
  const Pixel grey = At(2, 2);
  EXPECT_NEAR(grey.r, 128, 1) << "the panel blends over black";
  EXPECT_EQ(At(20, 10), kRed);
  EXPECT_EQ(At(10, 30), kBlue);
  EXPECT_EQ(At(30, 26), grey) << "between the cards";
  EXPECT_EQ(At(45, 10), grey) << "the card is clipped by the mask: the panel shows there";
  EXPECT_EQ(At(35, 43), kGreen) << "an opaque fill at fractional edges draws whole";
  EXPECT_NE(At(35, 41), kGreen) << "and what comes after it still draws over it";
}

// Cut where their edges fall between pixels, the fills still take exactly the pixels each
// would take drawn whole.
TEST_F(ImageDrawTest, FillsWithFractionalEdgesShowAsIfDrawnWhole) {
  struct Fill {
    Vector2 corner, size;
    Color color;
  };
  // The rows mix the cases that matter: a translucent fill below everything, an opaque one inside
  // another, a translucent one over the panel, and an opaque one that runs past the top of the
  // screen (33.2 + 20.1 = 53.3, against 48).
  const Fill fills[] = {{{0.6f, 2.3f}, {62.7f, 40.4f}, Color(1, 1, 1, 0.5f)},
                        {{4.45f, 10.8f}, {50.2f, 12.6f}, Color(1, 0, 0)},
                        {{30.3f, 12.35f}, {10.7f, 6.2f}, Color(0, 0, 1)},
                        {{20.2f, 30.7f}, {30.6f, 8.3f}, Color(0, 1, 0, 0.5f)},
                        {{24.7f, 33.2f}, {5.2f, 20.1f}, Color(0, 1, 0)}};
  std::vector<Image*> images;
  for (const Fill& fill : fills) images.push_back(Box("Fill", *root, fill.corner, fill.size, fill.color));
  DrawFrame();
  std::string error;
  auto whole = OffscreenCanvas::Create(64, 48, error);
  ASSERT_TRUE(whole) << error;
  whole->Draw().Clear(Color::Black());
  // Builds the reference picture by drawing each rectangle whole, without the render queue. The
  // images must come in the order they were created, since the translucent ones blend with what is
  // already there.
  for (Image* image : images) {
    Rect2D area;
    Color color;
    ASSERT_TRUE(image->SolidRect(target->Draw(), area, color));
    whole->Draw().FillRect(area, color);
  }
  // Counted so that a mismatch gives one number and not up to 3072 messages. Both canvases are
  // read with the same row order, so nothing needs turning over.
  int differing = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) differing += target->PixelAt(x, y) == whole->PixelAt(x, y) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(ImageDrawTest, FilledSpritesDrawTheRightWayUp) {
  // Bottom pixel red, top pixel blue.
  Image* image = Box("Bar", *root, {0, 0}, {20, 40});
  image->SetSprite(TwoColourSprite(1, 2, Color(1, 0, 0), Color(0, 0, 1)));
  DrawFrame();
  // Each of the two sprite pixels is stretched over 20 rows, so y 5 falls in the lower one and y
  // 35 in the upper one.
  EXPECT_EQ(At(10, 5), kRed);
  EXPECT_EQ(At(10, 35), kBlue);

  image->SetType(Image::ImageType::Filled);
  image->SetFillMethod(Method::Vertical);
  // From the default origin, half a vertical fill ends at y 20, so (10, 35) shows the cleared
  // background.
  image->SetFillAmount(0.5f);
  DrawFrame();
  EXPECT_EQ(At(10, 5), kRed);
  EXPECT_EQ(At(10, 35), kBlack);

  image->SetColor(Color(1, 1, 1, 0));
  DrawFrame();
  EXPECT_EQ(At(10, 5), kBlack) << "a transparent image draws nothing";
}

TEST_F(ImageDrawTest, RadialFillsAndRotatedImagesDrawAsTriangles) {
  Image* dial = Box("Dial", *root, {0, 0}, {40, 40}, Color(1, 0, 0));
  dial->SetType(Image::ImageType::Filled);
  dial->SetFillMethod(Method::Radial360);
  // Half a turn from the top, in the default direction, is the right half: x 30 is filled and x 10
  // is not.
  dial->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  dial->SetFillAmount(0.5f);
  DrawFrame();
  EXPECT_EQ(At(30, 20), kRed);
  EXPECT_EQ(At(10, 20), kBlack);

  dial->SetType(Image::ImageType::Simple);
  RectTransform& rect = RectTransform::Of(dial->gameObject());
  // Turned by 90 degrees about its centre at (30, 24), the 40 x 4 bar covers x 28 to 32 and y 4 to
  // 44. Unturned it would cover (45, 24) and miss (30, 40), so the two probes tell the cases
  // apart.
  rect.SetSizeDelta({40, 4});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({30, 24});
  dial->transform().SetLocalEulerAngles({0, 0, 90});
  DrawFrame();
  EXPECT_EQ(At(30, 40), kRed) << "stands upright";
  EXPECT_EQ(At(45, 24), kBlack);
}

// Covers two separate switches: the component's own enabled flag and the active state of its
// object.
TEST_F(ImageDrawTest, InactiveAndDisabledGraphicsDrawNothing) {
  Image* a = Box("A", *root, {0, 0}, {10, 10}, Color(1, 0, 0));
  Image* b = Box("B", *root, {20, 0}, {10, 10}, Color(1, 0, 0));
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  DrawFrame();
  EXPECT_EQ(At(5, 5), kBlack);
  EXPECT_EQ(At(25, 5), kBlack);
  // The canvas goes off before the image comes back on, so the black pixel at (5, 5) is due to the
  // canvas alone.
  canvas->SetEnabled(false);
  a->SetEnabled(true);
  DrawFrame();
  EXPECT_EQ(At(5, 5), kBlack) << "a disabled canvas draws nothing";
}

}  // namespace
}  // namespace tuft::uitest
