// How the scene meets the screen: the field's camera fits the arena into the band the interface
// leaves free, and every canvas follows the screen's shape, also after a resize.
#include <gtest/gtest.h>

#include "app/FieldCameraFit.h"
#include "app/InterfaceFit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;

class ScreenFitTest : public ::testing::Test {
 protected:
  Camera* TopDownCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    object->transform().SetPosition({0, 20, 0});
    object->transform().SetEulerAngles({90, 0, 0});
    return camera;
  }
  Engine engine;
};

TEST_F(ScreenFitTest, TheArenaFillsTheBandBetweenTheInterfaceParts) {
  struct Case {
    int width, height;
    float top, bottom;
  } cases[] = {
      {540, 960, 0.17f, 0.36f},  // the portrait phone: the height decides
      {1280, 720, 0.17f, 0.36f},  // wide: still the band's height
      {540, 960, 0, 0},          // no interface: the whole screen
      {300, 960, 0.17f, 0.36f},  // very narrow: the width decides
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    Camera* camera = TopDownCamera();
    auto* fit = camera->gameObject().AddComponent<FieldCameraFit>();
    fit->halfExtents = {6, 10};
    fit->SetScreenShares(c.top, c.bottom);
    // Screen points count y up from the bottom, as world z runs up the screen.
    const Vector3 north = camera->WorldToScreenPoint({-6, 0, 10});
    const Vector3 south = camera->WorldToScreenPoint({6, 0, -10});
    const float bandTop = (1 - c.top) * static_cast<float>(c.height);
    const float bandBottom = c.bottom * static_cast<float>(c.height);
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_LE(north.y, bandTop + 0.5f) << label;
    EXPECT_GE(south.y, bandBottom - 0.5f) << label;
    EXPECT_GE(north.x, -0.5f) << label;
    EXPECT_LE(south.x, static_cast<float>(c.width) + 0.5f) << label;
    // Centred in the band, and touching it on the side that decides.
    EXPECT_NEAR((north.y + south.y) / 2, (bandTop + bandBottom) / 2, 0.5f) << label;
    const bool heightDecides = std::abs(north.y - bandTop) < 0.5f;
    const bool widthDecides = std::abs(north.x) < 0.5f;
    EXPECT_TRUE(heightDecides || widthDecides) << label;
    Destroy(&camera->gameObject());
    engine.Frame(kFrame);
  }
}

TEST_F(ScreenFitTest, SharesThatLeaveNoFieldAreCut) {
  Screen::SetSize(540, 960);
  auto* fit = TopDownCamera()->gameObject().AddComponent<FieldCameraFit>();
  fit->SetScreenShares(0.7f, 0.7f);
  EXPECT_FLOAT_EQ(fit->TopShare(), 0.7f);
  EXPECT_NEAR(fit->BottomShare(), 0.2f, 1e-6f) << "a tenth of the screen stays for the field";
  fit->SetScreenShares(-1, 2);
  EXPECT_FLOAT_EQ(fit->TopShare(), 0);
  EXPECT_NEAR(fit->BottomShare(), 0.9f, 1e-6f);
}

// A landscape layout gives the field a rectangle of the interface and puts the arena at its left.
TEST_F(ScreenFitTest, TheArenaFitsTheAreaRectangleWhereTheAlignmentPutsIt) {
  Screen::SetSize(1600, 900);
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* areaObject = GameObject::Create("Area");
  areaObject->transform().SetParent(&canvasObject->transform(), false);
  RectTransform& area = RectTransform::Of(*areaObject);
  // Pixels 100 ... 1000 across, 50 ... 800 up: the height decides for a tall arena.
  area.Place({0, 0}, {0, 0}, {0, 0}, {900, 750}, {100, 50});
  Camera* camera = TopDownCamera();
  auto* fit = camera->gameObject().AddComponent<FieldCameraFit>();
  fit->halfExtents = {6, 10};
  fit->margin = 1;
  fit->area = &area;
  struct Case {
    float alignment;
    float left;  // expected left edge of the arena with its margin, pixels
  } cases[] = {{0, 100}, {0.5f, 100 + (900 - 750 * 14.0f / 22) / 2}, {1, 1000 - 750 * 14.0f / 22}};
  for (const Case& c : cases) {
    fit->alignment = {c.alignment, 0.5f};
    fit->Fit();
    const Vector3 northWest = camera->WorldToScreenPoint({-7, 0, 11});
    const Vector3 southEast = camera->WorldToScreenPoint({7, 0, -11});
    EXPECT_NEAR(northWest.x, c.left, 0.5f) << c.alignment;
    EXPECT_NEAR(northWest.y, 800, 0.5f) << "touching the top";
    EXPECT_NEAR(southEast.y, 50, 0.5f) << "and the bottom";
    // The field's rectangle leaves the margin out.
    const Rect field = fit->FieldScreenRect();
    const Vector3 corner = camera->WorldToScreenPoint({-6, 0, -10});
    EXPECT_NEAR(field.x, corner.x, 0.5f);
    EXPECT_NEAR(field.y, corner.y, 0.5f);
    EXPECT_NEAR(field.width, (southEast.x - northWest.x) * 12 / 14, 0.5f);
  }
  // Moving the rectangle refits at the next frame.
  area.SetAnchoredPosition({300, 50});
  engine.Frame(kFrame);
  EXPECT_NEAR(camera->WorldToScreenPoint({-7, 0, 11}).x, 300 + 900 - 750 * 14.0f / 22, 0.5f);
}

TEST_F(ScreenFitTest, CanvasesKeepTheHeightOnWideScreensAndFollowAResize) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  Screen::SetSize(540, 960);
  auto* fit = GameObject::Create("Interface Fit")->AddComponent<InterfaceFit>();
  fit->Fit();
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0);
  Screen::SetSize(1280, 720);
  engine.Frame(kFrame);
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 1) << "refitted after the resize";
  Screen::SetSize(1080, 1920);
  engine.Frame(kFrame);
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0) << "exactly 9:16 keeps the width";
}

// A landscape layout's readable minimum: a small window holds the canvases at that share of their
// scale on the design screen (540 x 960), a large one lets them follow the window again.
TEST_F(ScreenFitTest, AMinimumScaleHoldsSmallWindowsAndLetsLargeOnesFollow) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  Screen::SetSize(1000, 600);
  auto* fit = GameObject::Create("Interface Fit")->AddComponent<InterfaceFit>();
  fit->Fit();
  EXPECT_FLOAT_EQ(scaler->ComputeScale({1000, 600}), 600.0f / 1920) << "no minimum: follows";
  fit->SetMinimumScale(0.85f);
  EXPECT_FLOAT_EQ(scaler->ComputeScale({1000, 600}), 0.85f * 0.5f);
  Screen::SetSize(1920, 1080);
  engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(scaler->ComputeScale({1920, 1080}), 1080.0f / 1920) << "large enough to follow";
  EXPECT_EQ(scaler->UiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
  Screen::SetSize(1000, 600);
  engine.Frame(kFrame);
  fit->SetMinimumScale(0);
  EXPECT_FLOAT_EQ(scaler->ComputeScale({1000, 600}), 600.0f / 1920) << "the minimum let go";
  // A canvas the designer keeps at a constant size is left alone.
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2);
  fit->SetMinimumScale(0.85f);
  EXPECT_FLOAT_EQ(scaler->ComputeScale({1000, 600}), 2);
}

// A layout drawn for windows of at least 4:3 set in a squarer one: the canvases scale by the
// width as a 4:3 window of that width would, the minimum still holding the smallest, and a window
// at least that wide follows its height as before.
TEST_F(ScreenFitTest, ANarrowestShapeScalesSquarerWindowsByTheirWidth) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  Screen::SetSize(1600, 1600);
  auto* fit = GameObject::Create("Interface Fit")->AddComponent<InterfaceFit>();
  fit->SetFitAspect(4.0f / 3);
  struct Case {
    int width, height;
    float scale;
    const char* why;
  } cases[] = {
      {1600, 1600, 1200.0f / 1920, "square: as 1600 x 1200"},
      {1200, 1600, 900.0f / 1920, "portrait-ish: as 1200 x 900"},
      {1600, 1200, 1200.0f / 1920, "exactly 4:3 follows its height"},
      {1920, 1080, 1080.0f / 1920, "wider follows its height"},
      {800, 800, 0.8f * 0.5f, "the minimum holds below 800 x 600's scale"},
  };
  fit->SetMinimumScale(0.8f);
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    engine.Frame(kFrame);
    const Vector2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
    EXPECT_NEAR(scaler->ComputeScale(screen), c.scale, 1e-5f) << c.why;
  }
  Screen::SetSize(1600, 1600);
  engine.Frame(kFrame);
  fit->SetFitAspect(0);
  EXPECT_FLOAT_EQ(scaler->ComputeScale({1600, 1600}), 1600.0f / 1920) << "let go: follows";
  EXPECT_EQ(scaler->UiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

}  // namespace
}  // namespace tuft
