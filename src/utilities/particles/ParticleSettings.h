#pragma once
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace tuft::Utilities::Particles {

// One catalogue entry: an effect template and the least time between two plays of it by name.
// The effect's name is the name of its template object.
struct ParticleSettings {
  Ref<ParticleSystem> system;
  float cooldown = 0;  // seconds
};

}  // namespace tuft::Utilities::Particles
