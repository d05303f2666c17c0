/*
 * Drives balls into a box wall and checks which physics contacts a CollisionEvent on the wall
 * passes to its subscribers. The fixture owns the engine and the physics world, and time moves
 * only when a test calls Steps. Handlers run during those steps and record what they saw in locals
 * of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "utilities/CollisionEvent.h"

namespace tuft {
namespace {

class CollisionEventTest : public ::testing::Test {
 protected:
  // Gravity is off, so a ball keeps its starting height and reaches the wall at a time that
  // follows from its velocity alone.
  GameObject* Ball(const std::string& name, Vector3 position, Vector3 velocity, bool trigger) {
    GameObject* ball = GameObject::Create(name);
    ball->transform().SetPosition(position);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(trigger);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return ball;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.02f);
  }
  Engine engine;
  PhysicsWorld world{engine};
};

TEST_F(CollisionEventTest, ForwardsCollisionsAndTriggerEntries) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({2, 0, 0});
  wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
  auto* events = wall->AddComponent<CollisionEvent>();
  std::vector<std::string> seen;
  events->CollisionEnter.Add(
      [&](const Collision& c) { seen.push_back("hit " + c.gameObject().Name()); });
  events->TriggerEnter.Add(
      [&](Collider& other) { seen.push_back("enter " + other.gameObject().Name()); });

  // The wall's near face is at x = 1.5 and the radius is 0.5, so contact comes after 1 unit: 0.2
  // s, or about 10 of the 30 steps. The heights differ by 1.5, more than two radii, so the balls
  // miss each other.
  Ball("Ball", {0, 0, 0}, {5, 0, 0}, false);
  Ball("Ghost", {0, 1.5f, 0}, {5, 0, 0}, true);
  Steps(30);
  EXPECT_EQ(seen, (std::vector<std::string>{"hit Ball", "enter Ghost"}));
}

TEST_F(CollisionEventTest, WithoutSubscribersNothingIsRaised) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({2, 0, 0});
  wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
  auto* events = wall->AddComponent<CollisionEvent>();
  Ball("Ball", {0, 0, 0}, {5, 0, 0}, false);
  Steps(30);  // reaching the empty events is harmless
  int hits = 0;
  const EventToken token = events->CollisionEnter.Add([&](const Collision&) { ++hits; });
  events->CollisionEnter.Remove(token);
  // Starts 1.5 lower so that the first ball is not in its way.
  Ball("Second", {0, -1.5f, 0}, {5, 0, 0}, false);
  Steps(30);
  EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace tuft
