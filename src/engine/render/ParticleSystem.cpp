#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleModuleFields.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewProjection.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinLifetime = 1e-3f;
constexpr float kMinDuration = 1e-3f;
// A frame of a looping system never runs more loops than this (a stalled frame catches up
// this far and no further).
constexpr int kMaxLoopsPerStep = 64;
constexpr int kDotSegments = 8;

Vector3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

struct DotCircle {
  float cosines[kDotSegments];
  float sines[kDotSegments];
  DotCircle() {
    for (int i = 0; i < kDotSegments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kDotSegments;
      cosines[i] = std::cos(a);
      sines[i] = std::sin(a);
    }
  }
};

const DotCircle& Dot() {
  static const DotCircle circle;
  return circle;
}

// One particle's step without drift, four lanes at a time: position and velocity lie side by
// side, so (x, y, z, velocity x) and (velocity, start lifetime) are each one load. The lanes
// compute exactly what the three components would one by one; the fourth lane of the velocity
// keeps the start lifetime (it adds zero), and the fourth of the position is overwritten by the
// velocity's store.
using Lanes = float __attribute__((vector_size(16)));
static_assert(std::is_trivially_copyable_v<Particle> && std::is_standard_layout_v<Particle>);
static_assert(offsetof(Particle, velocity) == offsetof(Particle, position) + 3 * sizeof(float));
static_assert(offsetof(Particle, startLifetime) ==
              offsetof(Particle, velocity) + 3 * sizeof(float));

inline void Step(const Particle& from, Particle& to, float remaining, Vector3 fall, float seconds) {
  const auto* source = reinterpret_cast<const unsigned char*>(&from);
  Lanes position;
  Lanes velocity;
  std::memcpy(&position, source + offsetof(Particle, position), sizeof position);
  std::memcpy(&velocity, source + offsetof(Particle, velocity), sizeof velocity);
  velocity += Lanes{fall.x, fall.y, fall.z, 0};
  position += velocity * Lanes{seconds, seconds, seconds, 0};
  if (&to != &from) to = from;
  auto* target = reinterpret_cast<unsigned char*>(&to);
  std::memcpy(target + offsetof(Particle, position), &position, sizeof position);
  std::memcpy(target + offsetof(Particle, velocity), &velocity, sizeof velocity);
  to.remainingLifetime = remaining;
}

}  // namespace

float MinMax::Pick(Random& random) const { return min == max ? min : random.Range(min, max); }

ParticleSystem::ParticleSystem() { UseFrameHooks(kUpdate); }

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      WorldDrawable(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      noise(other.noise),
      renderer(other.renderer) {
  UseFrameHooks(kUpdate);
}

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
  fn(*this);
  if (!withChildren || !HasOwner()) return;
  // Systems on inactive objects never update, so they are left out: a system that can never
  // finish would keep its effect alive for ever.
  auto visit = [&fn](auto&& self, const GameObject& object) -> void {
    for (const auto& child : object.Children()) {
      if (!child->ActiveInHierarchy()) continue;
      for (ParticleSystem* system : child->GetComponents<ParticleSystem>()) fn(*system);
      self(self, *child);
    }
  };
  visit(visit, gameObject());
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    if (system.emitting_) return;
    system.playing_ = true;
    system.emitting_ = true;
    system.time_ = 0;
    system.emissionDebt_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
    system.emitting_ = false;
    system.playing_ = false;
    system.time_ = 0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) system.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

bool ParticleSystem::IsEmitting() const { return emitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  const_cast<ParticleSystem*>(this)->ForEachSystem(withChildren, [&alive](ParticleSystem& system) {
    alive = alive || system.emitting_ || !system.particles_.empty();
  });
  return alive;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Transform& t = transform();
  EmitMany(count, t.Position(), t.Rotation());
}

// The settings an emission reads, taken once for all the particles it makes.
struct ParticleSystem::EmissionPlan {
  Vector3 origin;
  Quaternion rotation;
  bool rotated = false;  // turning by the identity changes no value, so it is skipped
  bool world = true;
  float radius = 0;
  float coneTilt = 0;  // radians at the rim of the cone
  std::size_t capacity = 0;
};

void ParticleSystem::EmitMany(int count, Vector3 origin, Quaternion rotation) {
  if (count <= 0) return;
  EmissionPlan plan;
  plan.origin = origin;
  plan.rotation = rotation;
  plan.rotated = !(rotation == Quaternion::Identity());
  plan.world = main.simulationSpace == ParticleSimulationSpace::World;
  plan.radius = std::max(0.0f, shape.radius);
  plan.coneTilt = std::clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad;
  plan.capacity = static_cast<std::size_t>(std::max(0, main.maxParticles));
  if (particles_.size() >= plan.capacity) return;
  Random& random = Random::Shared();
  for (int i = 0; i < count && particles_.size() < plan.capacity; ++i) EmitOne(plan, random);
}

// The draws and their order are those every seeded run has always made: shape, speed,
// lifetime, size, seed.
void ParticleSystem::EmitOne(const EmissionPlan& plan, Random& random) {
  Vector3 offset;
  Vector3 direction = Vector3::Up();
  if (shape.enabled) {
    const float radius = plan.radius;
    switch (shape.shapeType) {
      case ParticleShapeType::Sphere:
      case ParticleShapeType::Hemisphere: {
        direction = RandomDirection(random);
        if (shape.shapeType == ParticleShapeType::Hemisphere) direction.y = std::fabs(direction.y);
        offset = direction * (radius * std::cbrt(random.Value()));
        break;
      }
      case ParticleShapeType::Cone: {
        // Particles from the rim of the base leave at the full angle, from its centre straight up.
        const float phi = random.Range(0.0f, 2.0f * kPi);
        const float spread = std::sqrt(random.Value());
        const Vector3 radial{std::cos(phi), 0, std::sin(phi)};
        offset = radial * (radius * spread);
        const float tilt = plan.coneTilt * spread;
        direction = Vector3::Up() * std::cos(tilt) + radial * std::sin(tilt);
        break;
      }
      case ParticleShapeType::Circle: {
        const float phi = random.Range(0.0f, 2.0f * kPi);
        direction = {std::cos(phi), 0, std::sin(phi)};
        offset = direction * (radius * std::sqrt(random.Value()));
        break;
      }
    }
  }
  Particle particle;
  const float speed = main.startSpeed.Pick(random);
  particle.startLifetime = std::max(kMinLifetime, main.startLifetime.Pick(random));
  particle.remainingLifetime = particle.startLifetime;
  particle.startSize = std::max(0.0f, main.startSize.Pick(random));
  particle.startColor = main.startColor;
  particle.randomSeed = static_cast<std::uint32_t>(random.Engine()());
  if (!plan.world) {
    particle.position = offset;
    particle.velocity = direction * speed;
  } else if (plan.rotated) {
    particle.position = plan.origin + plan.rotation * offset;
    particle.velocity = plan.rotation * direction * speed;
  } else {
    particle.position = plan.origin + offset;
    particle.velocity = direction * speed;
  }
  particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  const float step = seconds * std::max(0.0f, main.simulationSpeed);
  if (step <= 0) return;
  Age(step);
  if (emitting_) RunEmission(time_, time_ + step);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

// Moves and ages the particles and closes the gaps of the dead ones, keeping the order they are
// drawn in. Each particle is read whole and written whole: writing its fields one by one and
// then moving it would read back what was just stored, which stalls.
template <bool kDrift>
void ParticleSystem::AgeAll(float seconds, Vector3 gravity) {
  // The same step for every particle (and the same product the loop would make each time).
  const Vector3 fall = gravity * seconds;
  const float wanderStep = noise.strength * seconds;
  const float angular = 2.0f * kPi * noise.frequency;
  Particle* const particles = particles_.data();
  const std::size_t count = particles_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float remaining = particles[i].remainingLifetime - seconds;
    if (remaining <= 0) continue;
    if constexpr (kDrift) {
      Particle p = particles[i];
      p.remainingLifetime = remaining;
      p.velocity += fall;
      p.position += p.velocity * seconds;
      // A smooth wander: each particle follows its own phases through three sines.
      const float age = p.startLifetime - p.remainingLifetime;
      const float phase = static_cast<float>(p.randomSeed % 6283u) * 0.001f;
      const float w = angular * age;
      const Vector3 wander{std::sin(w + phase), std::sin(1.3f * w + 2.0f * phase),
                           std::sin(0.7f * w + 3.0f * phase)};
      p.position += wander * wanderStep;
      particles[kept] = p;
    } else {
      Step(particles[i], particles[kept], remaining, fall, seconds);
    }
    ++kept;
  }
  particles_.resize(kept);
}

void ParticleSystem::Age(float seconds) {
  // Most systems of a scene are idle most frames: one with nothing alive skips the walk up its
  // chain for the local gravity.
  if (particles_.empty()) return;
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSimulationSpace::Local && HasOwner()) {
    gravity = transform().Rotation().Inverse() * gravity;
  }
  if (noise.enabled && noise.strength != 0) {
    AgeAll<true>(seconds, gravity);
  } else {
    AgeAll<false>(seconds, gravity);
  }
}

void ParticleSystem::RunEmission(float from, float to) {
  const float duration = std::max(kMinDuration, main.duration);
  const Transform& t = transform();
  const Vector3 origin = t.Position();
  const Quaternion rotation = t.Rotation();
  for (int loop = 0; loop < kMaxLoopsPerStep; ++loop) {
    const float end = std::min(to, duration);
    if (emission.enabled) {
      for (const ParticleBurst& burst : emission.bursts) {
        if (burst.time >= from && burst.time < end) {
          EmitMany(burst.count, origin, rotation);
        }
      }
      emissionDebt_ += std::max(0.0f, emission.rateOverTime) * (end - from);
      // More than the system can hold is never owed.
      const float cap = static_cast<float>(std::max(0, main.maxParticles));
      if (!(emissionDebt_ <= cap)) emissionDebt_ = cap;
      const auto due = static_cast<int>(std::floor(emissionDebt_));
      emissionDebt_ -= static_cast<float>(due);
      EmitMany(due, origin, rotation);
    }
    if (to < duration) {
      time_ = to;
      return;
    }
    if (!main.looping) {
      time_ = duration;
      emitting_ = false;
      return;
    }
    to -= duration;
    from = 0;
  }
  time_ = std::fmod(to, duration);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle, Vector3 origin,
                                      Quaternion rotation) const {
  if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
  return origin + rotation * particle.position;
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
  if (!colorOverLifetime.enabled) return particle.startColor;
  return particle.startColor * colorOverLifetime.color.Evaluate(particle.NormalizedAge());
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  if (!sizeOverLifetime.enabled) return particle.startSize;
  return particle.startSize * sizeOverLifetime.size.Evaluate(particle.NormalizedAge());
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main.simulationSpace == ParticleSimulationSpace::World || !HasOwner()) {
    return particle.position;
  }
  const Transform& t = transform();
  return WorldPosition(particle, t.Position(), t.Rotation());
}

void ParticleSystem::OnEnable() {
  registration_.Register(*this, RenderOrder::kParticles + renderer.sortingOrder);
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  registration_.Reset();
  // A deactivated effect comes back clean (the object pool relies on it).
  Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
  Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::AppendGeometry(GeometryBatch& batch, const ViewProjection& view) {
  if (particles_.empty()) return;
  const Transform& t = transform();
  const Vector3 origin = t.Position();
  const Quaternion rotation = t.Rotation();
  const float ppu = view.PixelsPerUnit();
  const DotCircle& circle = Dot();
  GeometryBatch::Buffer& buffer = batch.For({});
  for (const Particle& particle : particles_) {
    const Color unfogged = CurrentColor(particle);
    if (unfogged.a <= 0.002f) continue;
    const float size = CurrentSize(particle);
    if (!(size > 0)) continue;
    const float radius = std::max(0.5f, size * 0.5f * ppu);
    const Vector3 p = view.Project(WorldPosition(particle, origin, rotation));
    if (!view.Visible(p, radius)) continue;
    const Color color = RenderSettings::ApplyFog(unfogged, p.z);
    const Vector2 c{p.x, p.y};
    if (renderer.renderMode == ParticleRenderMode::Square) {
      const int a = buffer.Add(Vertex2D(c + Vector2{-radius, -radius}, color));
      const int b = buffer.Add(Vertex2D(c + Vector2{radius, -radius}, color));
      const int d = buffer.Add(Vertex2D(c + Vector2{radius, radius}, color));
      const int e = buffer.Add(Vertex2D(c + Vector2{-radius, radius}, color));
      buffer.Quad(a, b, d, e);
      continue;
    }
    // A solid core and a rim that fades to nothing.
    Color rim = color;
    rim.a = 0;
    const int center = buffer.Add(Vertex2D(c, color));
    const int first = static_cast<int>(buffer.vertices.size());
    for (int i = 0; i < kDotSegments; ++i) {
      const Vector2 unit{circle.cosines[i], circle.sines[i]};
      buffer.Add(Vertex2D(c + unit * (radius * 0.55f), color));
      buffer.Add(Vertex2D(c + unit * radius, rim));
    }
    for (int i = 0; i < kDotSegments; ++i) {
      const int inner = first + 2 * i;
      const int next = first + 2 * ((i + 1) % kDotSegments);
      buffer.Triangle(center, inner, next);
      buffer.Quad(inner, next, next + 1, inner + 1);
    }
  }
}

TUFT_FIELDS(ParticleSystem, Component) {
  fields.Field("main", &ParticleSystem::main);
  fields.Field("emission", &ParticleSystem::emission);
  fields.Field("shape", &ParticleSystem::shape);
  fields.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  fields.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  fields.Field("noise", &ParticleSystem::noise);
  fields.Field("renderer", &ParticleSystem::renderer);
}

}  // namespace tuft
