#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "field/CameraViewOptimisation.h"

namespace tuft {
namespace {

// Stands in for the advertising facade: it owns the banner event.
class BannerHost : public Component {
  TUFT_COMPONENT(BannerHost)
 public:
  Event<bool> BannerStateChanged;
};

TUFT_FIELDS(BannerHost, Component) {}

class CameraViewOptimisationTest : public ::testing::Test {
 protected:
  // A top-down camera over the origin, anchors at (+-halfX, 0, +-halfZ), a root canvas with a
  // stretched safe area; the target rectangle is placed by each test.
  void Build(int screenWidth, int screenHeight, float halfX, float halfZ, float canvasScale = 1) {
    Screen::SetSize(screenWidth, screenHeight);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 20, 0});
    cameraObject->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(10);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetScaleFactor(canvasScale);
    GameObject* safe = GameObject::Create("Safe Area", canvasObject->transform());
    safeArea = &RectTransform::Of(*safe);
    safeArea->Stretch();
    GameObject* target = GameObject::Create("Target", safe->transform());
    targetRect = &RectTransform::Of(*target);

    GameObject* fitter = GameObject::Create("Camera Fitting");
    fitter->SetActive(false);
    fitting = fitter->AddComponent<CameraViewOptimisation>();
    fitting->targetCamera = camera;
    fitting->targetScreenSpace = targetRect;
    fitting->targetCanvas = canvas;
    fitting->saveArea = safeArea;
    for (Vector3 corner : {Vector3{-halfX, 0, -halfZ}, Vector3{halfX, 0, -halfZ},
                           Vector3{halfX, 0, halfZ}, Vector3{-halfX, 0, halfZ}}) {
      GameObject* anchor = GameObject::Create("Anchor");
      anchor->transform().SetPosition(corner);
      fitting->anchorPoints.emplace_back(&anchor->transform());
    }
  }
  // A target of `size` whose centre sits at `centre` (both in canvas units from the bottom left).
  void PlaceTarget(Vector2 size, Vector2 centre) {
    targetRect->SetAnchors({0, 0}, {0, 0});
    targetRect->SetPivot({0.5f, 0.5f});
    targetRect->SetSizeDelta(size);
    targetRect->SetAnchoredPosition(centre);
  }
  void Start() {
    fitting->gameObject().SetActive(true);
    engine.Frame(0.1f);
  }
  void ExpectCamera(float size, float x, float z) {
    EXPECT_NEAR(camera->OrthographicSize(), size, 1e-3f * size);
    EXPECT_NEAR(camera->transform().Position().x, x, 1e-3f);
    EXPECT_NEAR(camera->transform().Position().y, 20, 1e-6f);
    EXPECT_NEAR(camera->transform().Position().z, z, 1e-3f);
  }

  Event<bool> banner;  // a facade that outlives the scene: declared before the engine
  Engine engine;
  LogCapture log;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* safeArea = nullptr;
  RectTransform* targetRect = nullptr;
  CameraViewOptimisation* fitting = nullptr;
};

TEST_F(CameraViewOptimisationTest, AnchorsTwiceTooWideForTheTargetDoubleTheSizeAndAreCentredOnIt) {
  // 100 pixels a unit: the anchors span 800 x 400 pixels, the target is 400 x 400.
  Build(1000, 2000, 4, 2);
  PlaceTarget({400, 400}, {500, 1200});
  EXPECT_FLOAT_EQ(fitting->PixelsPerUnit(), 100.0f);
  Start();
  // At 50 pixels a unit the anchors' centre (the origin) must rise 200 pixels: 4 units.
  ExpectCamera(20, 0, -4);
  const auto points = fitting->AnchorPointsOnScreen();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[0].x, 300, 1e-2);  // 400 x 200 pixels now
  EXPECT_NEAR(points[0].y, 1100, 1e-2);
  EXPECT_NEAR(points[2].x, 700, 1e-2);
  EXPECT_NEAR(points[2].y, 1300, 1e-2);
}

TEST_F(CameraViewOptimisationTest, TheCanvasScaleTurnsTheTargetIntoPixels) {
  Build(1000, 2000, 4, 2, 2);
  PlaceTarget({200, 200}, {200, 500});  // 400 x 400 pixels round (400, 1000)
  Start();
  ExpectCamera(20, 2, 0);
}

TEST_F(CameraViewOptimisationTest, ANarrowTargetZoomsInAndRepeatedRunsKeepTheFit) {
  Build(1000, 2000, 4, 2);
  PlaceTarget({1600, 1600}, {500, 1000});  // twice the anchors' width: zoom in to half
  Start();
  ExpectCamera(5, 0, 0);
  fitting->ScreenCalibrate();
  fitting->ScreenCalibrate();
  ExpectCamera(5, 0, 0);
}

TEST_F(CameraViewOptimisationTest, CalibratesOnlyAtTheEndOfTheFirstFrame) {
  Build(1000, 2000, 4, 2);
  PlaceTarget({400, 400}, {500, 1000});
  fitting->gameObject().SetActive(true);
  EXPECT_EQ(camera->OrthographicSize(), 10);
  engine.Frame(0.1f);
  EXPECT_NEAR(camera->OrthographicSize(), 20, 1e-3);
  // Nothing else moves the camera.
  camera->SetOrthographicSize(7);
  for (int frame = 0; frame < 5; ++frame) engine.Frame(0.1f);
  EXPECT_EQ(camera->OrthographicSize(), 7);
}

TEST_F(CameraViewOptimisationTest, WithoutAnchorsOrCameraNothingMoves) {
  Build(1000, 2000, 4, 2);
  PlaceTarget({400, 400}, {500, 1000});
  fitting->anchorPoints.clear();
  Start();
  ExpectCamera(10, 0, 0);
  fitting->targetCamera.Reset();
  fitting->ScreenCalibrate();
  EXPECT_EQ(fitting->PixelsPerUnit(), 0);
  // Anchors on a single point give no zoom to fit.
  fitting->targetCamera = camera;
  for (auto& anchor : fitting->anchorPoints) anchor->SetPosition({1, 0, 1});
  fitting->ScreenCalibrate();
  ExpectCamera(10, 0, 0);
}

TEST_F(CameraViewOptimisationTest, TheBannerRaisesTheSafeAreaAndTheFieldIsFittedAboveIt) {
  // The anchors fill the 1920 pixels of height exactly; the target is the whole safe area.
  Build(1080, 1920, 2, 10);
  targetRect->Stretch();
  GameObject* hostObject = GameObject::Create("Ad");
  auto* host = hostObject->AddComponent<BannerHost>();
  fitting->SetBannerSource(&host->BannerStateChanged, nullptr, host);
  Start();
  ExpectCamera(10, 0, 0);
  EXPECT_EQ(fitting->BannerSize(), (CameraViewOptimisation::BannerDimensions{320, 50}));

  host->BannerStateChanged.Invoke(true);
  EXPECT_FLOAT_EQ(safeArea->OffsetMin().x, 0.0f);
  EXPECT_FLOAT_EQ(safeArea->OffsetMin().y, 168.75f);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "BannerSize = (320, 50); OffsetMin = (0.00, 168.75); State = True"));
  // The fit follows 0.25 s of game time later.
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  ExpectCamera(10, 0, 0);
  engine.Frame(0.1f);
  const float size = 10 * 1920 / (1920 - 168.75f);
  // The anchors' centre lands on the raised area's centre, 84.375 pixels above the screen's.
  ExpectCamera(size, 0, -84.375f / (1920 / (2 * size)));

  host->BannerStateChanged.Invoke(false);
  EXPECT_FLOAT_EQ(safeArea->OffsetMin().y, 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "BannerSize = (320, 50); OffsetMin = (0.00, 0.00); State = False"));
  for (int frame = 0; frame < 3; ++frame) engine.Frame(0.1f);
  ExpectCamera(10, 0, 0);
}

TEST_F(CameraViewOptimisationTest, TheInsetScalesTheBannerToTheScreenWidthInCanvasUnits) {
  Build(1080, 1920, 2, 10, 2);
  targetRect->Stretch();
  fitting->SetBannerSource(&banner, [] {
    return CameraViewOptimisation::BannerDimensions{468, 60};
  });
  Start();
  banner.Invoke(true);
  EXPECT_FLOAT_EQ(safeArea->OffsetMin().y, 1080.0f / 468 * 60 / 2);
  EXPECT_TRUE(log.ContainsText("BannerSize = (468, 60); OffsetMin = (0.00, 69.23); State = True"));
  DestroyImmediate(&fitting->gameObject());
  EXPECT_EQ(banner.Count(), 0u);
}

TEST_F(CameraViewOptimisationTest, AFacadeThatGoesFirstLeavesNothingToUnsubscribe) {
  Build(1080, 1920, 2, 10);
  auto* host = GameObject::Create("Ad")->AddComponent<BannerHost>();
  fitting->SetBannerSource(&host->BannerStateChanged, nullptr, host);
  Start();
  EXPECT_EQ(host->BannerStateChanged.Count(), 1u);
  DestroyImmediate(&host->gameObject());
  DestroyImmediate(&fitting->gameObject());  // must not reach into the destroyed facade
}

TEST_F(CameraViewOptimisationTest, ACloneHasASubscriptionOfItsOwn) {
  Build(1080, 1920, 2, 10);
  fitting->SetBannerSource(&banner, nullptr);
  Start();
  GameObject* clone = Instantiate(fitting->gameObject());
  engine.Frame(0.1f);
  EXPECT_EQ(banner.Count(), 2u);
  DestroyImmediate(clone);
  EXPECT_EQ(banner.Count(), 1u);
  banner.Invoke(true);
  EXPECT_FLOAT_EQ(safeArea->OffsetMin().y, 168.75f);
}

TEST_F(CameraViewOptimisationTest, ScreenSizeIsReadOnce) {
  Build(1080, 1920, 2, 10);
  EXPECT_EQ(fitting->ScreenSize(), (Vector2{1080, 1920}));
  Screen::SetSize(720, 1280);
  EXPECT_EQ(fitting->ScreenSize(), (Vector2{1080, 1920}));
  EXPECT_FLOAT_EQ(fitting->InitialOffsetY(), 0.0f);
}

}  // namespace
}  // namespace tuft
