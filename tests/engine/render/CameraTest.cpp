/*
 * Checks how an orthographic camera maps between world and screen, and which camera counts as the
 * main one. The fixture builds one tagged camera at (2, 10, 3) that looks straight down, so world
 * x runs along screen x, world z along screen y, and height turns into depth. Comparisons allow
 * 0.001 for rounding in the rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace tuft {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({2, 10, 3});
    object->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
    camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(8);
  }
  Engine engine;
  Camera* camera = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(CameraTest, TopDownViewMapsWorldXRightAndWorldZUp) {
  EXPECT_EQ(Camera::Main(), camera);
  ExpectNear(camera->WorldToScreenPoint({2, 0, 3}), {270, 480, 10});
  // Half the height is 8 world units over 480 pixels.
  ExpectNear(camera->WorldToScreenPoint({2, 0, 11}), {270, 960, 10});
  ExpectNear(camera->WorldToScreenPoint({2 + 4.5f, 0, 3}), {540, 480, 10});
}

TEST_F(CameraTest, ScreenRaysPointDownFromTheNearPlaneAndRoundTrip) {
  // At 60 pixels per unit the bottom right corner lies 4.5 units right of the camera and 8 below
  // its centre line: x 2 + 4.5, z 3 - 8.
  Ray ray = camera->ScreenPointToRay({540, 0});
  ExpectNear(ray.direction, {0, -1, 0});
  ExpectNear(ray.origin, {6.5f, 10 - 0.3f, -5});
  Vector3 world{-1.25f, 0, 7.5f};
  ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
}

TEST_F(CameraTest, DisabledCamerasAreNotMain) {
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace tuft
