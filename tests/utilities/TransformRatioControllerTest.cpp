/*
 * Checks a component that rescales its object every frame to cancel the scale of its parent, so
 * the object keeps the proportions it began with.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "utilities/TransformRatioController.h"

namespace tuft {
namespace {

TEST(TransformRatioControllerTest, KeepsTheObjectsAspectInsideUnevenParents) {
  Engine engine;
  GameObject* parent = GameObject::Create("Stretched");
  parent->transform().SetLocalScale({2, 1, 1});
  GameObject* child = GameObject::Create("Icon", parent->transform());
  child->transform().SetLocalScale({1, 3, 1});
  auto* ratio = child->AddComponent<TransformRatioController>();
  EXPECT_EQ(ratio->InitialLocalScale(), (Vector3{1, 3, 1}));

  engine.Frame(1.0f / 60);
  // The parent doubles x, so the local x is halved: 1 / 2 = 0.5. In the world the scale is (1, 3,
  // 1) again.
  EXPECT_EQ(child->transform().LocalScale(), (Vector3{0.5f, 3, 1}));
  const Vector3 world = child->transform().LossyScale();
  EXPECT_FLOAT_EQ(world.y / world.x, 3) << "the icon's own aspect";

  ratio->SetCurrentSizeNormalized(0.5f);
  parent->transform().SetLocalScale({1, 4, 1});
  engine.Frame(1.0f / 60);
  // Half size times the initial scale over the parent's: 0.5 x 3 / 4 = 0.375 for y.
  EXPECT_EQ(child->transform().LocalScale(), (Vector3{0.5f, 0.375f, 0.5f}));

  ratio->SetEnabled(false);
  ratio->SetEnabled(true);
  EXPECT_FLOAT_EQ(ratio->CurrentSizeNormalized(), 1) << "enabling starts at full size";
  // Nothing can be divided by a zero scale, so the initial scale is used as it is.
  parent->transform().SetLocalScale({0, 0, 1});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(child->transform().LocalScale(), (Vector3{1, 3, 1})) << "parents scaled to nothing";
}

}  // namespace
}  // namespace tuft
