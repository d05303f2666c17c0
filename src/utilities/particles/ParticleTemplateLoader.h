#pragma once
// Builds particle effect templates from the designer's files: a template object (of no loaded
// scene) named after the effect, carrying one ParticleSystem with the file's settings. Every
// module and field is optional and keeps the engine's default when left out; anything present is
// checked. File format (every key optional):
//   "main": { "duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
//             "startColor", "gravityModifier", "maxParticles", "simulationSpeed",
//             "useUnscaledTime", "simulationSpace": "world" or "local" }
//   "emission": { "enabled", "rateOverTime", "bursts": [{ "time", "count" }] }
//   "shape": { "enabled", "angle", "radius",
//              "shapeType": "sphere", "hemisphere", "cone" or "circle" }
//   "colorOverLifetime": { "enabled", "mode": "blend" or "fixed",
//                          "colorKeys": [{ "color", "time" }], "alphaKeys": [{ "alpha", "time" }] }
//   "sizeOverLifetime": { "enabled", "size": [curve keys] }
//   "noise": { "enabled", "strength", "frequency" }
//   "renderer": { "renderMode": "square" or "softDot", "sortingOrder" }
// startLifetime, startSpeed and startSize take a number or [min, max]; colours "#RRGGBB(AA)".
#include <filesystem>
#include <string>

namespace tuft {
class ParticleSystem;
}

namespace tuft::Utilities::Particles {

class ParticleTemplateLoader {
 public:
  // The new template's particle system, or nullptr with `error` set to one line naming the file,
  // the JSON path and the problem (nothing is created then).
  static ParticleSystem* Load(const std::filesystem::path& file, const std::string& name,
                              std::string& error);
};

}  // namespace tuft::Utilities::Particles
