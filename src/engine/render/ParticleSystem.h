#pragma once
// A particle emitter: particles are born by Emit, by the emission rate and by bursts while
// playing; they move, age and die every frame (in the Update hook, on scaled time unless the
// main module says otherwise) and are drawn as coloured squares or soft dots in
// RenderOrder::kParticles. Random draws come from Random::Shared(), so a seeded run repeats.
// A copy (Instantiate) takes the settings, no particles, and is stopped.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/WorldDrawList.h"

namespace tuft {

class ParticleSystem final : public Component, public WorldDrawable {
  TUFT_COMPONENT(ParticleSystem)
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleNoiseModule noise;
  ParticleRendererModule renderer;

  // Starts emitting from the beginning of the duration (a playing system keeps playing).
  // `withChildren` applies the call to the particle systems of the object's descendants too.
  void Play(bool withChildren = true);
  // Stops emitting; with StopEmitting the live particles live out their lives.
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits now at the emitter, playing or not (up to maxParticles live particles).
  void Emit(int count);

  // Playing: started and not yet stopped (a finished one-shot stops once its particles died).
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const;
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  // Emitting or holding live particles, this system or (withChildren) any below it.
  bool IsAlive(bool withChildren = true) const;
  std::size_t ParticleCount() const { return particles_.size(); }
  // The live particles, for reading or recolouring.
  std::span<Particle> Particles() { return particles_; }
  std::span<const Particle> Particles() const { return particles_; }
  // A particle's colour and size (diameter, world units) now: its start values through the
  // over-lifetime modules.
  Color CurrentColor(const Particle& particle) const;
  float CurrentSize(const Particle& particle) const;
  // Where a particle is in the world now (its position, or the emitter's placement of it).
  Vector3 WorldPosition(const Particle& particle) const;
  // Seconds since the play (or the current loop) began.
  float PlaybackTime() const { return time_; }

  // Advances the simulation by `seconds` (what the Update hook does with the frame time).
  void Simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void AppendGeometry(GeometryBatch& batch, const ViewProjection& view) override;

 private:
  template <class Fn>
  void ForEachSystem(bool withChildren, Fn&& fn);
  struct EmissionPlan;
  void EmitMany(int count, Vector3 origin, Quaternion rotation);
  void EmitOne(const EmissionPlan& plan, Random& random);
  void Age(float seconds);
  template <bool kDrift>
  void AgeAll(float seconds, Vector3 gravity);
  void RunEmission(float from, float to);
  Vector3 WorldPosition(const Particle& particle, Vector3 origin, Quaternion rotation) const;

  std::vector<Particle> particles_;
  float time_ = 0;
  float emissionDebt_ = 0;  // fractional particles owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
  WorldDrawRegistration registration_;
};

}  // namespace tuft
