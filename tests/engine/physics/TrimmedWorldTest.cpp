// The trimmed Bullet world steps exactly like Bullet's own: a pen of 22 bouncing spheres run with
// and without the trim gives the same bits in every pose, velocity and contact, step after step.
// Most spheres take the trim's short paths (no spin, no drag); some spin on friction, carry drag
// or fall, so its fall-backs to Bullet are crossed as well.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "PhysicsFixture.h"
#include "engine/physics/detail/StepTrim.h"

namespace tuft::testing_physics {
namespace {

using physics_detail::SetStepTrimForNewWorlds;

// Stores the bit pattern, not the value: 0.0f and -0.0f compare as different, and a NaN matches
// only a NaN with the same bits. A float comparison would get both wrong here.
void Put(std::vector<std::uint32_t>& trace, float v) {
  trace.push_back(std::bit_cast<std::uint32_t>(v));
}
void Put(std::vector<std::uint32_t>& trace, Vector3 v) {
  Put(trace, v.x), Put(trace, v.y), Put(trace, v.z);
}

// Writes every collision start it receives into the shared trace, contacts and all.
class CollisionTrace : public Component {
  TUFT_COMPONENT(CollisionTrace)
 public:
  CollisionTrace() { UseFrameHooks(0); }
  // Both pointers are borrowed from the run and must be set before the first step, since the
  // callback uses them without a null check.
  std::vector<std::uint32_t>* trace = nullptr;
  int* count = nullptr;
  std::uint32_t id = 0;

  void OnCollisionEnter(const Collision& collision) override {
    ++*count;
    trace->push_back(id);
    // The length of the name is enough to tell a wall from a sphere: "Wall" gives 4, "Sphere3"
    // gives 7 and "Sphere12" gives 8.
    trace->push_back(static_cast<std::uint32_t>(collision.gameObject().Name().size()));
    Put(*trace, collision.relativeVelocity);
    for (const ContactPoint& c : collision.contacts) {
      Put(*trace, c.point), Put(*trace, c.normal), Put(*trace, c.separation);
    }
  }
};

TUFT_FIELDS(CollisionTrace, Component) {}

struct Pen {
  std::string name;
  bool gravity = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the pen's name when a case fails.
void PrintTo(const Pen& pen, std::ostream* out) { *out << pen.name; }

struct PenRun {
  std::vector<std::uint32_t> trace;
  int collisions = 0;
  bool turned = false;
};

void AddWall(Vector3 position, Vector3 size) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition(position);
  auto* box = wall->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetBounciness(0.9f);
  box->SetFriction(0.5f);
}

// Everything about a sphere follows from its index, so both runs start from identical pens. The
// recorder keeps addresses inside run, which must stay in place while the world steps.
Rigidbody* AddSphere(int i, const Pen& pen, PenRun& run) {
  GameObject* o = GameObject::Create("Sphere" + std::to_string(i));
  // Six to a row: sphere 21 stands at x = 5.8, z = 7.6. The closest neighbours are 1.6 apart and
  // the largest radius is 0.38, so no two overlap at the start.
  const float x = 1.0f + static_cast<float>(i % 6) * 1.6f;
  const float z = 1.0f + static_cast<float>(i / 6) * 2.2f;
  o->transform().SetPosition({x, pen.gravity ? 0.2f + 0.1f * static_cast<float>(i % 3) : 0, z});
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetRadius(0.3f + 0.02f * static_cast<float>(i % 5));
  // Spheres 3, 7, 11, 15 and 19 have friction and may rotate; the check on turned depends on them.
  const bool spins = i % 4 == 3;
  sphere->SetFriction(spins ? 0.6f : 0.0f);
  sphere->SetBounciness(0.8f);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetUseGravity(pen.gravity);
  if (!spins) body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  if (i % 5 == 1) body->SetDrag(0.1f), body->SetAngularDrag(0.05f);
  // Must come after the line above: sphere 16 matches both conditions and ends with angular drag
  // 0.3, not 0.05.
  if (i % 7 == 2) body->SetAngularDrag(0.3f);
  const float angle = 0.7f * static_cast<float>(i) + 0.3f;
  const float speed = 3.0f + static_cast<float>(i % 4) * 2.5f;
  body->SetVelocity({speed * std::cos(angle), pen.gravity ? -1.0f : 0.0f, speed * std::sin(angle)});
  auto* recorder = o->AddComponent<CollisionTrace>();
  recorder->trace = &run.trace;
  recorder->count = &run.collisions;
  recorder->id = static_cast<std::uint32_t>(i);
  return body;
}

PenRun RunPen(const Pen& pen, bool trim) {
  LayerSetup layers;
  // The switch has to be set before the world is built; it is put back to true right after, so
  // later worlds don't inherit this run's choice.
  SetStepTrimForNewWorlds(trim);
  Engine engine;
  PhysicsWorld world(engine);
  SetStepTrimForNewWorlds(true);
  PenRun run;
  AddWall({-0.5f, 0, 5}, {1, 2, 12});
  AddWall({10.5f, 0, 5}, {1, 2, 12});
  AddWall({5, 0, -0.5f}, {12, 2, 1});
  AddWall({5, 0, 10.5f}, {12, 2, 1});
  // The floor's top is at y = -1, out of reach of the flat pen's spheres, which start at y = 0
  // without gravity.
  AddWall({5, -1.5f, 5}, {12, 1, 12});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 22; ++i) bodies.push_back(AddSphere(i, pen, run));
  for (int step = 0; step < 400; ++step) {
    world.Step(kStep);
    // Each step adds 13 words per body, 286 in all, after the words of the collisions reported
    // during that step.
    for (Rigidbody* body : bodies) {
      const Transform& t = body->transform();
      Put(run.trace, t.Position());
      const Quaternion q = t.Rotation();
      Put(run.trace, q.x), Put(run.trace, q.y), Put(run.trace, q.z), Put(run.trace, q.w);
      Put(run.trace, body->Velocity());
      Put(run.trace, body->AngularVelocity());
      run.turned = run.turned || !(q == Quaternion::Identity());
    }
  }
  return run;
}

class TrimmedWorld : public ::testing::TestWithParam<Pen> {};

TEST_P(TrimmedWorld, StepsBitForBitLikeBullet) {
  const PenRun bullet = RunPen(GetParam(), false);
  const PenRun trimmed = RunPen(GetParam(), true);
  // Equal lengths make the indexing below valid for both traces.
  ASSERT_EQ(bullet.trace.size(), trimmed.trace.size());
  for (std::size_t i = 0; i < bullet.trace.size(); ++i) {
    ASSERT_EQ(bullet.trace[i], trimmed.trace[i]) << "first difference at word " << i;
  }
  // Without bounces and turns the comparison would prove little.
  EXPECT_GT(bullet.collisions, 50);
  EXPECT_TRUE(bullet.turned);
}

INSTANTIATE_TEST_SUITE_P(Pens, TrimmedWorld,
                         ::testing::Values(Pen{"Flat", false}, Pen{"Falling", true}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace tuft::testing_physics
