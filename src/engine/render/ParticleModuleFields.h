#pragma once
// The particle modules as designer fields, in the form of the particle template files
// (data/particles/templates/*.json): each module one object whose keys are all optional and keep
// the value they had when left out, so a scene object may set just {"main": {"playOnAwake": false}}
// on a particle system it takes from a template:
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
// startLifetime, startSpeed and startSize take a number or [min, max]; colours "#RRGGBB(AA)" or
// [r, g, b, a].
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/FieldIo.h"
#include "engine/render/ParticleModules.h"

namespace tuft {

namespace ParticleModuleJson {
// Each reads the keys present into `module` and throws JsonDataError at the first problem.
void Read(const nlohmann::json& in, const std::string& path, ParticleMainModule& module);
void Read(const nlohmann::json& in, const std::string& path, ParticleEmissionModule& module);
void Read(const nlohmann::json& in, const std::string& path, ParticleShapeModule& module);
void Read(const nlohmann::json& in, const std::string& path,
          ParticleColorOverLifetimeModule& module);
void Read(const nlohmann::json& in, const std::string& path,
          ParticleSizeOverLifetimeModule& module);
void Read(const nlohmann::json& in, const std::string& path, ParticleNoiseModule& module);
void Read(const nlohmann::json& in, const std::string& path, ParticleRendererModule& module);
}  // namespace ParticleModuleJson

void WriteField(const ParticleMainModule& value, nlohmann::json& out);
void WriteField(const ParticleEmissionModule& value, nlohmann::json& out);
void WriteField(const ParticleShapeModule& value, nlohmann::json& out);
void WriteField(const ParticleColorOverLifetimeModule& value, nlohmann::json& out);
void WriteField(const ParticleSizeOverLifetimeModule& value, nlohmann::json& out);
void WriteField(const ParticleNoiseModule& value, nlohmann::json& out);
void WriteField(const ParticleRendererModule& value, nlohmann::json& out);

bool ReadField(const nlohmann::json& in, ParticleMainModule& value, FieldReader& reader);
bool ReadField(const nlohmann::json& in, ParticleEmissionModule& value, FieldReader& reader);
bool ReadField(const nlohmann::json& in, ParticleShapeModule& value, FieldReader& reader);
bool ReadField(const nlohmann::json& in, ParticleColorOverLifetimeModule& value,
               FieldReader& reader);
bool ReadField(const nlohmann::json& in, ParticleSizeOverLifetimeModule& value,
               FieldReader& reader);
bool ReadField(const nlohmann::json& in, ParticleNoiseModule& value, FieldReader& reader);
bool ReadField(const nlohmann::json& in, ParticleRendererModule& value, FieldReader& reader);

}  // namespace tuft
