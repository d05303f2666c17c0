/*
 * Checks that AutoRotate turns its object about the world's vertical axis without moving it, and
 * that the turn stops with the game clock. Both tests build a small scene under their own engine
 * and step frames by hand, so the elapsed time is known.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "field/AutoRotate.h"

namespace tuft {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(AutoRotateTest, TurnsAboutTheWorldUpAxisThroughItsOwnPosition) {
  Engine engine;
  GameObject* parent = GameObject::Create("Tilted");
  // Tilting the parent separates the child's own up axis from the world's, so a turn about the
  // wrong one shows in the forward vector.
  parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  GameObject* spinner = GameObject::Create("Spinner", parent->transform());
  // Away from the origin, a turn about any other vertical line would shift the position.
  spinner->transform().SetPosition({3, 1, -2});
  auto* rotate = spinner->AddComponent<AutoRotate>();
  rotate->speed = 90;

  // Four frames of a quarter second: 90 degrees in all, whatever the parent's tilt.
  const Vector3 forwardBefore = spinner->transform().Forward();
  for (int frame = 0; frame < 4; ++frame) engine.Frame(0.25f);
  ExpectNear(spinner->transform().Position(), {3, 1, -2});
  const Vector3 expected = Quaternion::AngleAxis(90, Vector3::Up()) * forwardBefore;
  ExpectNear(spinner->transform().Forward(), expected);
}

TEST(AutoRotateTest, StandsStillWhileTimeIsStopped) {
  Engine engine;
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->AddComponent<AutoRotate>()->speed = 45;
  // At normal speed the half-second frame would turn the object 22.5 degrees.
  engine.TimeData().timeScale = 0;
  engine.Frame(0.5f);
  EXPECT_EQ(spinner->transform().Rotation(), Quaternion::Identity());
}

}  // namespace
}  // namespace tuft
