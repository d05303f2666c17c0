// The exact tests behind the static-trigger grid and its queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/physics/detail/WorldShape.h"

namespace tuft::physics_detail {
namespace {

WorldShape Box(Vector3 center, Vector3 size, Quaternion rotation = {}) {
  return MakeWorldShape({ColliderShape::Box, size * 0.5f, 0}, center, rotation, Vector3::One(), {});
}
WorldShape Sphere(Vector3 center, float radius) {
  return MakeWorldShape({ColliderShape::Sphere, {}, radius}, center, {}, Vector3::One(), {});
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlaps;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, AgreesWithGeometry) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
  // The step's shortcut for a saw and a blade must give the same answer.
  if (c.a.type == ColliderShape::Sphere && c.b.type == ColliderShape::Box) {
    EXPECT_EQ(SphereMeetsBox(c.a, c.b), c.overlaps);
  }
}

// The step's saw-and-blade test must agree with the plain closest-point test bit for bit: a
// different answer on a borderline pair would start a cut one step early or late. Spheres sit
// just inside, on and just outside boxes turned every way.
TEST(SphereMeetsBoxTest, AgreesWithTheClosestPointOnBordersOfTurnedBoxes) {
  std::uint32_t seed = 12345;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  int inside = 0, outside = 0;
  for (int i = 0; i < 4000; ++i) {
    const Quaternion turn = Quaternion::Euler(next(-180, 180), next(-180, 180), next(-180, 180));
    const WorldShape box = Box({next(-5, 5), next(-1, 1), next(-5, 5)},
                               {next(0, 0.4f), next(0, 2), next(0, 0.4f)}, turn);
    const Vector3 center = box.center + Vector3(next(-1, 1), next(-1.5f, 1.5f), next(-1, 1));
    const float gap = std::sqrt((ClosestPointOnBox(box, center) - center).SqrMagnitude());
    for (float radius : {gap, std::nextafter(gap, 0.0f), std::nextafter(gap, 10.0f), gap * 0.5f,
                         gap + 0.1f}) {
      const WorldShape sphere = Sphere(center, radius);
      const bool expected =
          (ClosestPointOnBox(box, sphere.center) - sphere.center).SqrMagnitude() <
          sphere.radius * sphere.radius;
      ASSERT_EQ(SphereMeetsBox(sphere, box), expected) << "case " << i << ", radius " << radius;
      (expected ? inside : outside)++;
    }
  }
  // Both answers came up often, on the border as well as away from it.
  EXPECT_GT(inside, 4000);
  EXPECT_GT(outside, 8000);
}

const Quaternion kTurn45 = Quaternion::Euler(0, 45, 0);
const WorldShape kGround =
    MakeWorldShape({ColliderShape::Plane, {}, 0}, {0, 0, 0}, {}, Vector3::One(), {});

INSTANTIATE_TEST_SUITE_P(
    Shapes, Overlap,
    ::testing::Values(
        OverlapCase{"SphereInBox", Sphere({0, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"SphereNearBoxCorner", Sphere({0.8f, 0.8f, 0}, 0.4f), Box({0, 0, 0}, {1, 1, 1}),
                    false},  // corner distance 0.42
        OverlapCase{"SphereTouchingFace", Sphere({1, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}),
                    false},
        // The turned box's corner reaches x = 0.707: a sphere at 1.1 meets it with radius 0.4.
        OverlapCase{"SphereMeetsTurnedBoxCorner", Sphere({1.1f, 0, 0}, 0.4f),
                    Box({0, 0, 0}, {1, 1, 1}, kTurn45), true},
        OverlapCase{"SphereMissesTurnedBoxCorner", Sphere({1.1f, 0, 0}, 0.38f),
                    Box({0, 0, 0}, {1, 1, 1}, kTurn45), false},
        OverlapCase{"SpheresApart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"SpheresOverlap", Sphere({0, 0, 0}, 1), Sphere({1.99f, 0, 0}, 1), true},
        // A box turned 45 degrees reaches 0.707 along x: it meets one at x = 1.2 but not 1.25.
        OverlapCase{"TurnedBoxReaches", Box({0, 0, 0}, {1, 1, 1}, kTurn45),
                    Box({1.2f, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"TurnedBoxFallsShort", Box({0, 0, 0}, {1, 1, 1}, kTurn45),
                    Box({1.25f, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"BoxesOnlySharingAnEdgeDiagonal", Box({0, 0, 0}, {1, 1, 1}, kTurn45),
                    Box({0.9f, 0, 0.9f}, {1, 1, 1}, kTurn45), false},
        OverlapCase{"SphereBelowGround", Sphere({0, 0.4f, 0}, 0.5f), kGround, true},
        OverlapCase{"SphereAboveGround", Sphere({0, 0.6f, 0}, 0.5f), kGround, false},
        OverlapCase{"TurnedBoxDippingIntoGround",
                    Box({0, 0.6f, 0}, {1, 1, 1}, Quaternion::Euler(45, 0, 0)), kGround, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

// A static trigger that only moves keeps its shape and box: the moved shape must be the one a
// fresh build at the new place gives, to the bit.
TEST(MoveWorldShapeTest, GivesWhatABuildAtTheNewPlaceGives) {
  const Quaternion turned = Quaternion::Euler({10, 37, -5});
  const struct {
    ColliderDimensions dimensions;
    Quaternion rotation;
    Vector3 scale;
    Vector3 center;
  } cases[] = {
      {{ColliderShape::Box, {0.2f, 0.5f, 0.2f}, 0}, {}, {1, 1, 1}, {}},
      {{ColliderShape::Box, {0.2f, 0.5f, 0.2f}, 0}, turned, {1.3f, 0.7f, 2}, {0, 0.5f, 0.1f}},
      {{ColliderShape::Sphere, {}, 0.45f}, turned, {2, 1, 1}, {0.3f, 0, 0}},
  };
  for (const auto& c : cases) {
    WorldShape moved =
        MakeWorldShape(c.dimensions, {0.3f, -1.17f, 7.1f}, c.rotation, c.scale, c.center);
    const Vector3 to{0.3f, -0.0123f, 7.1f};
    MoveWorldShape(moved, to, c.rotation, c.scale, c.center);
    const WorldShape built = MakeWorldShape(c.dimensions, to, c.rotation, c.scale, c.center);
    EXPECT_EQ(moved.center, built.center);
    EXPECT_EQ(moved.bounds.center, built.bounds.center);
    EXPECT_EQ(moved.bounds.extents, built.bounds.extents);
    EXPECT_EQ(moved.half, built.half);
    EXPECT_EQ(moved.radius, built.radius);
    EXPECT_EQ(moved.boundRadius, built.boundRadius);
  }
}

TEST(SphereSweep, FirstTouchOfAnEdgeAndOfAFace) {
  WorldShape box = Box({3, 0, 0.6f}, {0.4f, 0.4f, 0.4f});
  float at;
  Vector3 point, normal;
  ASSERT_TRUE(SphereSweepHit(box, {0, 0, 0}, 0.5f, {1, 0, 0}, 5, at, point, normal));
  EXPECT_NEAR(at, 2.8f - 0.3f, 1e-4f);  // sqrt(0.3^2 + 0.4^2) = 0.5 from the edge at x = 2.8
  EXPECT_NEAR((point - Vector3(2.8f, 0, 0.4f)).Magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((normal - Vector3(-0.6f, 0, -0.8f)).Magnitude(), 0.0f, 1e-3f);

  ASSERT_TRUE(SphereSweepHit(box, {0, 0, 0.6f}, 0.5f, {1, 0, 0}, 5, at, point, normal));
  EXPECT_NEAR(at, 2.3f, 1e-4f);
  EXPECT_FALSE(SphereSweepHit(box, {0, 0, 0}, 0.5f, {1, 0, 0}, 2.4f, at, point, normal));
  EXPECT_FALSE(SphereSweepHit(box, {0, 0, 0}, 0.5f, {-1, 0, 0}, 5, at, point, normal));
  ASSERT_TRUE(SphereSweepHit(box, {3, 0, 0.2f}, 0.5f, {}, 0, at, point, normal));  // starts inside
  EXPECT_EQ(at, 0.0f);
}

TEST(SphereSweep, SpheresAndPlanesMeetWhereTheRadiiAdd) {
  float at;
  Vector3 point, normal;
  ASSERT_TRUE(
      SphereSweepHit(Sphere({5, 0, 0}, 1), {0, 0, 0}, 0.5f, {1, 0, 0}, 10, at, point, normal));
  EXPECT_NEAR(at, 3.5f, 1e-5f);
  EXPECT_NEAR(point.x, 4.0f, 1e-5f);
  ASSERT_TRUE(SphereSweepHit(kGround, {0, 3, 0}, 0.5f, {0, -1, 0}, 10, at, point, normal));
  EXPECT_NEAR(at, 2.5f, 1e-5f);
  EXPECT_EQ(normal, Vector3(0, 1, 0));
}

TEST(RayHitTest, TurnedBoxReportsTheFaceItEnters) {
  WorldShape box = Box({0, 0, 0}, {2, 2, 2}, kTurn45);
  float at;
  Vector3 normal;
  ASSERT_TRUE(RayHit(box, {-5, 0, 0}, {1, 0, 0}, 10, at, normal));
  EXPECT_NEAR(at, 5.0f - std::sqrt(2.0f), 1e-4f);  // the turned box's corner points along -x
  ASSERT_TRUE(RayHit(box, {0, 5, 0}, {0, -1, 0}, 10, at, normal));
  EXPECT_NEAR(at, 4.0f, 1e-5f);
  EXPECT_NEAR((normal - Vector3(0, 1, 0)).Magnitude(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace tuft::physics_detail
