// The field workload: N x N blade triggers, four walls and 22 saws bouncing among them for a
// stretch of simulated time, on the engine's own frame loop and physics bridge. Prints, last:
//   tuftmire N=<N> simulated_s=<S> wall_s=<W> cuts=<C> speedup=<S/W>
//
//   bench_field_bench [field-workload] [--n N] [--seconds S]     (defaults 50 and 600)
//
// The blade and saw components here are the smallest that the workload needs and belong to this
// benchmark only; they use the same paths as the game's: static trigger boxes that sink out of
// reach when cut and rise again (SyncTransform), saws whose velocity is rewritten every fixed step
// and reflected off the contact normal of a wall.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tuft::field_bench {
namespace {

constexpr int kSawLayer = 8;
constexpr int kBladeLayer = 9;
constexpr int kSaws = 22;
constexpr float kSawRadius = 0.6f;
constexpr float kSawSpeed = 5.0f;
constexpr long long kInertSteps = 500;
constexpr float kSunkDepth = 1.172366f;  // below the saws' reach: blade top at -0.67, saws at -0.6
constexpr int kStepsPerSecond = 50;
constexpr int kFramesPerSecond = 60;

struct Tally {
  long long cuts = 0;
};

class BenchBlade;

// Raises cut blades again once their inert time is over. Cuts come in step order, so the queue
// stays sorted by the step at which each blade may be cut again.
class BenchRegrowth : public Component {
  TUFT_COMPONENT(BenchRegrowth)
 public:
  BenchRegrowth() { UseFrameHooks(kFixedUpdate); }
  void Schedule(BenchBlade& blade, long long readyStep) { queue_.push_back({&blade, readyStep}); }
  void FixedUpdate() override;

 private:
  struct Pending {
    BenchBlade* blade;
    long long readyStep;
  };
  std::deque<Pending> queue_;
};

// A blade: cut by a saw entering its trigger, then sunk and inert for kInertSteps steps.
class BenchBlade : public Component {
  TUFT_COMPONENT(BenchBlade)
 public:
  BenchBlade() { UseFrameHooks(0); }
  Tally* tally = nullptr;
  BenchRegrowth* regrowth = nullptr;

  void OnTriggerEnter(Collider& other) override {
    if (other.gameObject().Layer() != kSawLayer || sunk_) return;
    ++tally->cuts;
    sunk_ = true;
    MoveTo(-kSunkDepth);
    regrowth->Schedule(*this, PhysicsWorld::Current()->StepCount() + kInertSteps);
  }
  void Rise() {
    sunk_ = false;
    MoveTo(0);
  }

 private:
  void MoveTo(float y) {
    Vector3 p = transform().Position();
    transform().SetPosition({p.x, y, p.z});
    GetComponent<Collider>()->SyncTransform();
  }
  bool sunk_ = false;
};

void BenchRegrowth::FixedUpdate() {
  long long upcoming = PhysicsWorld::Current()->StepCount() + 1;
  while (!queue_.empty() && queue_.front().readyStep <= upcoming) {
    queue_.front().blade->Rise();
    queue_.pop_front();
  }
}

// A saw: constant speed in the ground plane, reflected off every wall it runs into.
class BenchSaw : public Component {
  TUFT_COMPONENT(BenchSaw)
 public:
  BenchSaw() { UseFrameHooks(kFixedUpdate); }
  Vector3 direction{1, 0, 0};

  void FixedUpdate() override { body_->SetVelocity(direction * kSawSpeed); }
  void Start() override { body_ = GetComponent<Rigidbody>(); }
  void OnCollisionEnter(const Collision& collision) override {
    Vector3 n = collision.GetContact(0).normal;
    float along = Vector3::Dot(direction, n);
    if (along >= 0) return;
    Vector3 d = direction - n * (2.0f * along);
    d.y = 0;
    direction = d.Normalized();
  }

 private:
  Rigidbody* body_ = nullptr;
};

// The workload's start positions: a 32-bit LCG, u = s / 2^32 after each update.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : s_(seed) {}
  double Next() {
    s_ = 1664525u * s_ + 1013904223u;
    return static_cast<double>(s_) / 4294967296.0;
  }

 private:
  std::uint32_t s_;
};

void BuildLayers() {
  Layers::Reset();
  Layers::SetLayerName(kSawLayer, "Saw");
  Layers::SetLayerName(kBladeLayer, "Grass");
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (layer != kSawLayer) Layers::IgnoreLayerCollision(kBladeLayer, layer);
  }
  Layers::IgnoreLayerCollision(kSawLayer, kSawLayer);
}

void BuildField(int n, Tally& tally) {
  GameObject* field = GameObject::Create("Field");
  auto* regrowth = field->AddComponent<BenchRegrowth>();
  for (int x = 0; x < n; ++x) {
    for (int z = 0; z < n; ++z) {
      GameObject* blade = GameObject::Create("Blade", field->transform());
      blade->SetLayer(kBladeLayer);
      blade->transform().SetPosition({float(x), 0, float(z)});
      auto* box = blade->AddComponent<BoxCollider>();
      box->SetSize({0.4f, 1.0f, 0.4f});
      box->SetIsTrigger(true);
      auto* logic = blade->AddComponent<BenchBlade>();
      logic->tally = &tally;
      logic->regrowth = regrowth;
    }
  }
}

void BuildWalls(int n) {
  float side = float(n);
  float middle = (side - 1) / 2;
  struct Wall {
    Vector3 center, size;
  };
  const Wall walls[] = {
      {{-1.0f, 0, middle}, {1, 2, side + 2}},
      {{side, 0, middle}, {1, 2, side + 2}},
      {{middle, 0, -1.0f}, {side + 2, 2, 1}},
      {{middle, 0, side}, {side + 2, 2, 1}},
  };
  for (const Wall& w : walls) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(w.center);
    wall->AddComponent<BoxCollider>()->SetSize(w.size);
  }
}

void BuildSaws(int n) {
  GameObject* drones = GameObject::Create("Drones");
  Lcg random(12345);
  for (int i = 0; i < kSaws; ++i) {
    double x = 0.5 + random.Next() * (n - 2);
    double z = 0.5 + random.Next() * (n - 2);
    double angle = 2 * 3.14159265358979323846 * random.Next();
    GameObject* saw = GameObject::Create("Saw", drones->transform());
    saw->SetLayer(kSawLayer);
    saw->transform().SetPosition({float(x), 0, float(z)});
    saw->AddComponent<SphereCollider>()->SetRadius(kSawRadius);
    auto* body = saw->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* logic = saw->AddComponent<BenchSaw>();
    logic->direction = {float(std::cos(angle)), 0, float(std::sin(angle))};
    body->SetVelocity(logic->direction * kSawSpeed);
  }
}

int Usage(const char* why) {
  std::fprintf(stderr, "%s\nusage: bench_field_bench [field-workload] [--n N] [--seconds S]\n",
               why);
  return 2;
}

int Run(int n, double seconds) {
  Log::SetConsoleLevel(LogLevel::Warning);
  BuildLayers();
  Tally tally;
  long long targetSteps = std::llround(seconds * kStepsPerSecond);
  double wallSeconds = 0;
  {
    Engine engine;
    PhysicsWorld world(engine);
    BuildField(n, tally);
    BuildWalls(n);
    BuildSaws(n);
    engine.Frame(0.0f);  // Start hooks; no time passes, so no step runs

    auto begin = std::chrono::steady_clock::now();
    while (world.StepCount() < targetSteps) engine.Frame(1.0f / kFramesPerSecond);
    auto end = std::chrono::steady_clock::now();
    wallSeconds = std::chrono::duration<double>(end - begin).count();
    targetSteps = world.StepCount();
  }
  double simulated = double(targetSteps) / kStepsPerSecond;
  std::printf("tuftmire N=%d simulated_s=%g wall_s=%.3f cuts=%lld speedup=%.1f\n", n, simulated,
              wallSeconds, tally.cuts, simulated / wallSeconds);
  return 0;
}

}  // namespace
}  // namespace tuft::field_bench

int main(int argc, char** argv) {
  int n = 50;
  double seconds = 600;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "field-workload" && i == 1) continue;
    if ((arg == "--n" || arg == "--seconds") && i + 1 < argc) {
      char* end = nullptr;
      double value = std::strtod(argv[++i], &end);
      if (!end || *end != '\0' || !(value > 0)) return tuft::field_bench::Usage("bad number");
      if (arg == "--n") {
        if (value < 3 || value > 1000 || value != std::floor(value)) {
          return tuft::field_bench::Usage("--n takes a whole number from 3 to 1000");
        }
        n = static_cast<int>(value);
      } else {
        seconds = value;
      }
      continue;
    }
    return tuft::field_bench::Usage(("unknown argument: " + std::string(arg)).c_str());
  }
  return tuft::field_bench::Run(n, seconds);
}
