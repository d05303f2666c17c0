/*
 * Casts rays, sweeps spheres and collects overlaps in small scenes, and compares the results with
 * distances worked out by hand or by brute force; the last tests send pointer presses through
 * whole engine frames. The query tests call the world directly and never step it, since a collider
 * can be found as soon as it is added. The pointer tests push an input event, run a frame and read
 * from the journal who was touched. A static collider is found where it was last registered, so a
 * test that moves one has to sync it.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Fields.h"
#include "PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace tuft::testing_physics {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Ground plane at y = 0, a blade standing on it at the origin, a crate at x = 3.
  void BuildScene() {
    // Called by the tests that want this scene rather than from SetUp, because the sweep tests lay
    // out their own boxes and would find these as well.
    ground = Make("Ground", {0, 0, 0}, kGround);
    ground->AddComponent<PlaneCollider>();
    // Centred at half its height, the blade spans y 0 to 1 and x -0.2 to 0.2. A ray falling from y
    // = 10 therefore meets its top after 9 and the ground after 10. The crate spans x 2.5 to 3.5
    // and has its top at 1 too.
    blade = StaticBox("Blade", {0, 0.5f, 0}, {0.4f, 1, 0.4f}, true, kGrass);
    crate = StaticBox("Crate", {3, 0.5f, 0}, {1, 1, 1}, false, Layers::kDefault);
  }
  // Keeps the order of the hits, so comparing the result with a list also checks the sorting by
  // distance.
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.gameObject()->Name());
    return names;
  }
  GameObject* ground = nullptr;
  GameObject* blade = nullptr;
  GameObject* crate = nullptr;
};

// One row of the ray table. The distance and normal count only when a hit is expected. From x = -5
// to the blade's side at -0.2 is 4.8; the slanted ray falls 5 while it advances 5, so it travels
// sqrt(50) = 7.071.
struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // nullptr: no hit
  float distance;
  Vector3 normal;
};

class RaycastCases : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitsTheNearestColliderOnTheMaskedLayers) {
  BuildScene();
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool found = world.Raycast(Ray(c.origin, c.direction), c.maxDistance, c.mask, hit, c.triggers);
  if (!c.expected) {
    // The streamed name is evaluated only when the check fails, which means something was hit and
    // there is an object to name.
    EXPECT_FALSE(found) << hit.gameObject()->Name();
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.gameObject()->Name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The direction is read back from a Ray because a row may give one that is not of unit length.
  // For {1, -1, 0} the point fits only with the normalised 0.7071: -5 + 0.7071 * 7.071 = 0.
  EXPECT_NEAR(
      (hit.point - (c.origin + Ray(c.origin, c.direction).direction * c.distance)).Magnitude(),
      0.0f, 1e-3f);
  EXPECT_NEAR((hit.normal - c.normal).Magnitude(), 0.0f, 1e-3f);
}

// These must stay above the table that uses them: objects at namespace scope in one file are
// initialised from top to bottom.
const LayerMask kGroundMask = LayerMask::Of(kGround);
const LayerMask kAll = LayerMask::Everything();
const Vector3 kDown{0, -1, 0};
const Vector3 kUp{0, 1, 0};

using QT = QueryTriggerInteraction;

// clang-format off
const RayCase kRayCases[] = {
    {"GroundMaskSkipsTheBlade",          {0, 10, 0},    kDown,     100, kGroundMask,           QT::Collide, "Ground", 10,   kUp},
    {"EveryLayerMeetsTheBladeFirst",     {0, 10, 0},    kDown,     100, kAll,                  QT::Collide, "Blade",  9,    kUp},
    {"IgnoringTriggersReachesTheGround", {0, 10, 0},    kDown,     100, kAll,                  QT::Ignore,  "Ground", 10,   kUp},
    {"SolidCrate",                       {3, 10, 0},    kDown,     100, kAll,                  QT::Collide, "Crate",  9,    kUp},
    {"SlantedOntoTheGround",             {-5, 5, 0},    {1, -1, 0}, 100, kGroundMask,          QT::Collide, "Ground", 7.0710678f, kUp},
    {"SideOfTheBlade",                   {-5, 0.5f, 0}, {1, 0, 0}, 100, LayerMask::Of(kGrass), QT::Collide, "Blade",  4.8f, {-1, 0, 0}},
    {"TooShort",                         {0, 10, 0},    kDown,     5,   kAll,                  QT::Collide, nullptr,  0,    {}},
    {"PointingAway",                     {0, 10, 0},    kUp,       100, kAll,                  QT::Collide, nullptr,  0,    {}},
    {"NoLayerThere",                     {3, 10, 0},    kDown,     100, LayerMask::Of(kGrass), QT::Collide, nullptr,  0,    {}},
    {"FromInsideTheBlade",               {0, 0.5f, 0},  kDown,     100, LayerMask::Of(kGrass), QT::Collide, nullptr,  0,    {}},
    {"FromInsideTheCrate",               {3, 0.5f, 0},  {1, 0, 0}, 100, kAll,                  QT::Collide, nullptr,  0,    {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rays, RaycastCases, ::testing::ValuesIn(kRayCases),
                         [](const ::testing::TestParamInfo<RayCase>& p) {
                           // This becomes part of the test's name, so each row needs a unique one
                           // made of letters, digits or underscores.
                           return std::string(p.param.name);
                         });

TEST_F(QueryTest, SphereSweepCollectsInitialOverlapsAndEveryColliderOnItsPath) {
  for (int x = 0; x < 8; ++x) {
    // The near row lies on the path. The far row begins at z = 2.8, well outside the sphere's
    // radius of 0.5, and must never be reported.
    StaticBox("Blade" + std::to_string(x), {float(x), 0, 0}, {0.4f, 1, 0.4f}, true, kGrass);
    StaticBox("Far" + std::to_string(x), {float(x), 0, 3}, {0.4f, 1, 0.4f}, true, kGrass);
  }
  StaticBox("StartRock", {0, 0, 0.5f}, {0.4f, 0.4f, 0.4f}, false);  // overlaps the start
  StaticBox("PathRock", {3, 0, 0.6f}, {0.4f, 0.4f, 0.4f}, false);   // grazed on the way
  // Squarely on the path, so only the mask can keep it out.
  StaticBox("OtherLayer", {2, 0, 0}, {0.2f, 0.2f, 0.2f}, false, kGround);

  LayerMask mask = LayerMask::Of(kGrass) | LayerMask::Of(Layers::kDefault);
  auto hits = world.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 5, mask);
  std::vector<std::string> names = Names(hits);
  // Both of these overlap the start and share distance 0, so their order is not fixed and they are
  // sorted before comparing.
  std::vector<std::string> firstTwo(names.begin(), names.begin() + 2);
  std::sort(firstTwo.begin(), firstTwo.end());
  EXPECT_EQ(firstTwo, (std::vector<std::string>{"Blade0", "StartRock"}));
  // Blade n is touched after n - 0.2 - 0.5, which gives 0.3, 1.3, 2.3, 3.3 and 4.3 for 1 to 5.
  // PathRock at 2.5 falls between Blade3 and Blade4, and Blade6 would need 5.3, more than the
  // sweep's 5.
  EXPECT_EQ(
      std::vector<std::string>(names.begin() + 2, names.end()),
      (std::vector<std::string>{"Blade1", "Blade2", "Blade3", "PathRock", "Blade4", "Blade5"}));
  ASSERT_EQ(hits.size(), 8u);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].distance, 0.0f);
  EXPECT_NEAR(hits[2].distance, 0.3f, 1e-3f);  // Blade1's face at 0.8, the sphere's edge at 0.5
  // PathRock: where sqrt(dx^2 + 0.4^2) = 0.5, give or take the 0.04 by which Bullet rounds edges.
  EXPECT_NEAR(hits[5].distance, 2.5f, 0.04f);
  EXPECT_NEAR(hits[7].distance, 4.3f, 1e-3f);
  EXPECT_NEAR(hits[2].point.x, 0.8f, 1e-3f);
  EXPECT_NEAR((hits[2].normal - Vector3(-1, 0, 0)).Magnitude(), 0.0f, 1e-3f);

  // With no length the sweep still reports what the sphere overlaps where it stands.
  auto still = world.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 0, mask);
  std::vector<std::string> stillNames = Names(still);
  std::sort(stillNames.begin(), stillNames.end());
  EXPECT_EQ(stillNames, (std::vector<std::string>{"Blade0", "StartRock"}));

  auto triggersIgnored =
      world.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 5, mask, QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(triggersIgnored), (std::vector<std::string>{"StartRock", "PathRock"}));
}

// A drag across the whole field in one frame cuts every blade within the sphere of the segment.
TEST_F(QueryTest, LongSweepAcrossAFieldFindsExactlyTheBladesNearTheSegment) {
  constexpr int kSide = 20;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      StaticBox(std::to_string(x) + "_" + std::to_string(z), {float(x), 0, float(z)},
                {0.4f, 1, 0.4f}, true, kGrass);
    }
  }
  // Both ends lie outside the field, and the slope makes the path cross rows and columns, so
  // blades are met at many different offsets.
  const Vector3 from{-1.3f, 0.2f, 0.75f}, to{20.4f, 0.2f, 13.9f};
  const float radius = 1.0f;
  Vector3 d = to - from;
  float length = d.Magnitude();
  auto hits = world.SphereCastAll(from, radius, d / length, length, LayerMask::Of(kGrass));

  // Brute force: sample the segment finely and keep every blade box the sphere touches.
  std::set<std::string> expected;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      float best = 1e9f;
      // The segment is about 25.4 long, so samples are about 0.0013 apart and the nearest one
      // overstates the true distance by less than 0.001.
      for (int i = 0; i <= 20000; ++i) {
        Vector3 c = from + d * (float(i) / 20000.0f);
        // Distance from the point to the box along one axis, 0 while the point is within its
        // extent. For c.x = 3.5 and the blade at 3 it is 0.5 - 0.2 = 0.3. The root of the three
        // squares is the distance to the box.
        float dx = std::max(std::fabs(c.x - float(x)) - 0.2f, 0.0f);
        float dy = std::max(std::fabs(c.y) - 0.5f, 0.0f);
        float dz = std::max(std::fabs(c.z - float(z)) - 0.2f, 0.0f);
        best = std::min(best, std::sqrt(dx * dx + dy * dy + dz * dz));
      }
      // The margin is wider than the sampling error, so a blade that passes it is clearly in or
      // out. Changing the segment, radius or spacing may trip this without any fault in the sweep.
      ASSERT_GT(std::fabs(best - radius), 2e-3f) << "a blade too close to the edge to judge";
      if (best < radius) expected.insert(std::to_string(x) + "_" + std::to_string(z));
    }
  }
  std::vector<std::string> names = Names(hits);
  std::set<std::string> found(names.begin(), names.end());
  EXPECT_EQ(found.size(), names.size()) << "a blade reported twice";
  EXPECT_EQ(found, expected);
  // Keeps the comparison from passing on a nearly empty field.
  EXPECT_GT(expected.size(), 40u);
  EXPECT_TRUE(std::is_sorted(
      hits.begin(), hits.end(),
      [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
}

TEST_F(QueryTest, SinkingBladeLeavesTheSweepsReachOnlyAfterSyncTransform) {
  GameObject* sinking = StaticBox("Blade", {0, 0, 0}, {0.4f, 1, 0.4f}, true, kGrass);
  auto sweep = [&] {
    return world.SphereCastAll({-2, 0, 0}, 0.6f, {1, 0, 0}, 4, LayerMask::Of(kGrass)).size();
  };
  ASSERT_EQ(sweep(), 1u);
  // The blade's top sinks to -1.172 + 0.5 = -0.672, just below the sphere's lowest point at -0.6,
  // so the sweep misses it once the world knows. At -0.4 further down the top is at 0.1 and is
  // reached again.
  sinking->transform().SetPosition({0, -1.172366f, 0});
  EXPECT_EQ(sweep(), 1u);  // static: still where it was registered
  sinking->GetComponent<Collider>()->SyncTransform();
  EXPECT_EQ(sweep(), 0u);
  sinking->transform().SetPosition({0, -0.4f, 0});  // half grown again
  sinking->GetComponent<Collider>()->SyncTransform();
  EXPECT_EQ(sweep(), 1u);
}

TEST_F(QueryTest, OverlapSphereFindsTriggersAndSolidsOnTheMask) {
  BuildScene();
  MovingSphere("Ball", {0.5f, 0.5f, 0.5f}, 0.3f, {});
  auto names = [](const std::vector<Collider*>& colliders) {
    std::set<std::string> out;
    for (Collider* c : colliders) out.insert(c->gameObject().Name());
    return out;
  };
  // The ball's centre is sqrt(0.25 + 0.01 + 0.25) = 0.714 away, within 0.5 + 0.3, while the ground
  // is 0.6 below and out of reach. With the sphere's centre at y = 0.2 the ground comes within
  // reach and the ball, at 0.768, still is.
  EXPECT_EQ(names(world.OverlapSphere({0, 0.6f, 0}, 0.5f, LayerMask::Everything())),
            (std::set<std::string>{"Blade", "Ball"}));
  EXPECT_EQ(names(world.OverlapSphere({0, 0.2f, 0}, 0.5f, LayerMask::Everything())),
            (std::set<std::string>{"Blade", "Ball", "Ground"}));
  EXPECT_EQ(names(world.OverlapSphere({0, 0.2f, 0}, 0.5f, LayerMask::Everything(),
                                      QueryTriggerInteraction::Ignore)),
            (std::set<std::string>{"Ball", "Ground"}));
  EXPECT_EQ(names(world.OverlapSphere({0, 0.6f, 0}, 0.5f, LayerMask::Of(kGround))),
            std::set<std::string>{});
}

class PointerTouches : public QueryTest {
 protected:
  // Pushing only queues the event; the frame delivers it, so the journal is up to date when this
  // returns.
  void Press(Vector2 windowPixels) {
    Input::Push({PointerEvent::Kind::Down, windowPixels});
    engine.Frame(kStep);
  }
};

TEST_F(PointerTouches, ColliderUnderThePointerReceivesOnMouseDownOnceAPress) {
  BuildScene();
  // Straight down through world (x, z) = window pixels / 100.
  world.SetPointerRaySource([](Vector2 screen) -> std::optional<Ray> {
    return Ray({screen.x / 100.0f, 50, screen.y / 100.0f}, {0, -1, 0});
  });
  // Window y runs down and screen y runs up, so the height decides the conversion: window y 1000
  // becomes screen y 0, which the source turns into z = 0.
  engine.SetScreenSize(1000, 1000);
  Press({300, 1000});  // screen (300, 0): over the crate
  EXPECT_EQ(journal, (std::vector<std::string>{"Crate down"}));
  engine.Frame(kStep);  // still held: no new touch
  // Without this release the next press would not count as a new one.
  Input::Push({PointerEvent::Kind::Up, {300, 1000}});
  engine.Frame(kStep);
  Press({0, 1000});  // over the blade, a trigger
  EXPECT_EQ(journal, (std::vector<std::string>{"Crate down", "Blade down"}));
}

TEST_F(PointerTouches, TheIgnoreRaycastLayerIsSkipped) {
  BuildScene();
  crate->SetLayer(Layers::kIgnoreRaycast);
  crate->GetComponent<Collider>()->SyncTransform();
  world.SetPointerRaySource([](Vector2) -> std::optional<Ray> {
    return Ray({3, 50, 0}, {0, -1, 0});
  });
  Press({0, 0});
  // The ground lies under the crate, so its line shows that the ray went on through the skipped
  // layer instead of the press being dropped.
  EXPECT_EQ(journal, (std::vector<std::string>{"Ground down"}));
}

// Claims every press for the interface, as UI hit testing does before touches reach colliders.
class UiClaim : public Component {
  TUFT_COMPONENT(UiClaim)
 public:
  UiClaim() { UseFrameHooks(kFixedUpdate); }
  // Claims in every fixed step, so the claim is in place whichever step handles the press.
  void FixedUpdate() override { Input::SetPressOverUi(true); }
};

TUFT_FIELDS(UiClaim, Component) {}

TEST_F(PointerTouches, APressClaimedByTheInterfaceReachesNoCollider) {
  BuildScene();
  world.SetPointerRaySource([](Vector2) -> std::optional<Ray> {
    return Ray({3, 50, 0}, {0, -1, 0});
  });
  GameObject::Create("Ui")->AddComponent<UiClaim>();
  engine.Frame(kStep);  // its Start, so that it claims from the next step on
  Press({0, 0});
  // The ray points at the crate, which would have written a line; only the claim can explain the
  // silence.
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTouches, WithoutASourceTheMainCameraCastsTheRay) {
  BuildScene();
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({3, 20, 0});
  eye->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // looking down
  eye->AddComponent<Camera>();
  // The middle of the screen is the camera's own axis whatever the screen size, and it stays the
  // middle when y is flipped. The ray drops from x = 3 onto the crate.
  Press({float(engine.ScreenWidth()) / 2, float(engine.ScreenHeight()) / 2});
  EXPECT_EQ(journal, (std::vector<std::string>{"Crate down"}));
}

}  // namespace
}  // namespace tuft::testing_physics
