#pragma once
// The settings of a ParticleSystem, grouped as the engine's particle modules are. Plain data:
// designers (and particle templates) set the fields directly.
#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"

namespace tuft {

class Random;

// A value drawn uniformly between min and max each time it is used (a constant when equal).
struct MinMax {
  float min = 0;
  float max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float constant) : min(constant), max(constant) {}
  constexpr MinMax(float low, float high) : min(low), max(high) {}
  constexpr bool operator==(const MinMax&) const = default;
  float Pick(Random& random) const;
};

enum class ParticleSimulationSpace {
  Local,  // particles follow the emitter as it moves
  World,  // particles stay where they were emitted
};

struct ParticleMainModule {
  float duration = 1;  // seconds of emission per play (per loop when looping)
  bool looping = false;
  bool playOnAwake = true;
  MinMax startLifetime{1};
  MinMax startSpeed{2};
  MinMax startSize{0.1f};  // diameter in world units
  Color startColor = Color::White();
  float gravityModifier = 0;  // times 9.81 units per second squared, down the world y axis
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
};

struct ParticleBurst {
  float time = 0;  // seconds after the play (or loop) started
  int count = 10;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
  Sphere,      // from a ball, in every direction
  Hemisphere,  // from the upper half of a ball (the emitter's +y)
  Cone,        // along the emitter's +y, spread by the angle, from a disc of the radius
  Circle,      // outwards in the emitter's x-z plane (the ground plane when unrotated)
};

struct ParticleShapeModule {
  bool enabled = true;  // off: from the emitter's position, straight along its +y
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25;  // degrees, Cone
  float radius = 0.1f;
};

// Multiplies each particle's start colour over its life (0 at birth, 1 at death).
struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;
};

// Multiplies each particle's start size over its life.
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);
};

// Smooth random drift added to the particles' movement.
struct ParticleNoiseModule {
  bool enabled = false;
  float strength = 1;   // world units per second of drift
  float frequency = 1;  // changes of direction per second
};

enum class ParticleRenderMode {
  Square,   // a flat square
  SoftDot,  // a round dot fading out at its edge
};

struct ParticleRendererModule {
  ParticleRenderMode renderMode = ParticleRenderMode::SoftDot;
  int sortingOrder = 0;  // within RenderOrder::kParticles; read when the system is enabled
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle. Positions are world positions in world simulation space, else offsets
// from the emitter in its own axes.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 0.1f;
  Color startColor = Color::White();
  std::uint32_t randomSeed = 0;

  // 0 at birth, 1 at death.
  float NormalizedAge() const {
    return startLifetime > 0 ? Mathf::Clamp01(1 - remainingLifetime / startLifetime) : 1;
  }
};

}  // namespace tuft
