#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
  const Vector3 origin = t.Position();
  const Quaternion rotation = t.Rotation();
  for (int i = 0; i < count; ++i) EmitOne(origin, rotation);
}

void ParticleSystem::EmitOne(Vector3 origin, Quaternion rotation) {
  if (particles_.size() >= static_cast<std::size_t>(std::max(0, main.maxParticles))) return;
  Random& random = Random::Shared();
  Vector3 offset;
  Vector3 direction = Vector3::Up();
  if (shape.enabled) {
    const float radius = std::max(0.0f, shape.radius);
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
        const float tilt = std::clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad * spread;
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
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    particle.position = origin + rotation * offset;
    particle.velocity = rotation * direction * speed;
  } else {
    particle.position = offset;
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

void ParticleSystem::Age(float seconds) {
  // Most systems of a scene are idle most frames: one with nothing alive skips the walk up its
  // chain for the local gravity.
  if (particles_.empty()) return;
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSimulationSpace::Local && HasOwner()) {
    gravity = transform().Rotation().Inverse() * gravity;
  }
  const bool drift = noise.enabled && noise.strength != 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.remainingLifetime -= seconds;
    if (p.remainingLifetime <= 0) continue;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    if (drift) {
      // A smooth wander: each particle follows its own phases through three sines.
      const float age = p.startLifetime - p.remainingLifetime;
      const float phase = static_cast<float>(p.randomSeed % 6283u) * 0.001f;
      const float w = 2.0f * kPi * noise.frequency * age;
      const Vector3 wander{std::sin(w + phase), std::sin(1.3f * w + 2.0f * phase),
                           std::sin(0.7f * w + 3.0f * phase)};
      p.position += wander * (noise.strength * seconds);
    }
    particles_[kept++] = p;
  }
  particles_.resize(kept);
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
          for (int i = 0; i < burst.count; ++i) EmitOne(origin, rotation);
        }
      }
      emissionDebt_ += std::max(0.0f, emission.rateOverTime) * (end - from);
      // More than the system can hold is never owed.
      const float cap = static_cast<float>(std::max(0, main.maxParticles));
      if (!(emissionDebt_ <= cap)) emissionDebt_ = cap;
      const auto due = static_cast<int>(std::floor(emissionDebt_));
      emissionDebt_ -= static_cast<float>(due);
      for (int i = 0; i < due; ++i) EmitOne(origin, rotation);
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

}  // namespace tuft
