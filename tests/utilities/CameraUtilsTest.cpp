/*
 * Checks the camera helpers: finding and remembering the main camera, testing whether a ground
 * point is in its view, and computing its bounds. The tests share a camera that looks straight
 * down from (10, 20, 30).
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "utilities/CameraUtils.h"

namespace tuft {
namespace {

using Utilities::CameraUtils;

class CameraUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 500 by 1000 screen has an aspect of 0.5, so an orthographic size of 4 gives a half height
    // of 4 and a half width of 2.
    Screen::SetSize(500, 1000);
    camera = MakeCamera("Main Camera", {10, 20, 30});
  }
  static Camera* MakeCamera(const char* name, Vector3 position) {
    GameObject* object = GameObject::Create(name);
    object->SetTag("MainCamera");
    object->transform().SetPosition(position);
    object->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera* made = object->AddComponent<Camera>();
    made->SetOrthographicSize(4);
    return made;
  }
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(CameraUtilsTest, MainCameraIsRememberedWhileItLives) {
  EXPECT_EQ(CameraUtils::MainCamera(), camera);
  // A later main camera does not replace the remembered one...
  Camera* second = MakeCamera("Second Camera", {0, 20, 0});
  // Without the tag only the second camera could be found by a new search, so getting the first
  // one proves it was remembered.
  camera->gameObject().SetTag("Untagged");
  EXPECT_EQ(CameraUtils::MainCamera(), camera);
  // ...until that one is gone.
  DestroyImmediate(&camera->gameObject());
  EXPECT_EQ(CameraUtils::MainCamera(), second);
}

// Points exactly on an edge are outside: x = 12 is 10 + 2 and fails, while 11.9 passes.
TEST_F(CameraUtilsTest, ViewportTestIsStrictOnBothAxes) {
  // Half height 4, half width 2, around (10, 30) on the ground.
  struct Case {
    Vector3 point;
    bool inside;
  } cases[] = {
      {{10, 0, 30}, true},     {{11.9f, 0, 33.9f}, true}, {{12, 0, 30}, false},
      {{8, 0, 30}, false},     {{10, 0, 34}, false},      {{10, 0, 26}, false},
      {{12.5f, 0, 30}, false}, {{10, 0, 25}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CameraUtils::IsInMainCameraViewport(c.point), c.inside)
        << c.point.x << ", " << c.point.z;
  }
}

TEST_F(CameraUtilsTest, NoMainCameraMeansNothingIsInView) {
  DestroyImmediate(&camera->gameObject());
  EXPECT_EQ(CameraUtils::MainCamera(), nullptr);
  EXPECT_FALSE(CameraUtils::IsInMainCameraViewport({10, 0, 30}));
}

// The extents ignore the camera's rotation: the half height 4 stays on y, although the view covers
// z on the ground.
TEST_F(CameraUtilsTest, BoundsAreCentredOnTheCameraWithAspectScaledExtents) {
  const Bounds box = CameraUtils::Bounds(*camera);
  EXPECT_EQ(box.center, (Vector3{10, 20, 30}));
  EXPECT_FLOAT_EQ(box.extents.x, 2.0f);
  EXPECT_FLOAT_EQ(box.extents.y, 4.0f);
  EXPECT_FLOAT_EQ(box.extents.z, 0.0f);
}

}  // namespace
}  // namespace tuft
