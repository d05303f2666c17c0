#include "utilities/particles/ParticleTemplateLoader.h"

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/JsonData.h"
#include "engine/render/ParticleSystem.h"

namespace tuft::Utilities::Particles {
namespace {

using namespace JsonData;

constexpr double kHuge = 1e6;

// The settings of one template, read before any object is made.
struct Modules {
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleNoiseModule noise;
  ParticleRendererModule renderer;
};

// Calls read(value, path) when the object has the field.
template <class Read>
void Optional(const json& object, const std::string& path, const char* name, Read&& read) {
  auto found = object.find(name);
  if (found != object.end()) read(*found, path + "." + name);
}

float Float(const json& value, const std::string& path, double min, double max) {
  return static_cast<float>(Number(value, path, min, max));
}

int Integer(const json& value, const std::string& path, int min, int max) {
  const double number = Number(value, path, min, max);
  if (number != static_cast<double>(static_cast<int>(number))) {
    throw JsonDataError{path, "expected a whole number, found " + Describe(value)};
  }
  return static_cast<int>(number);
}

MinMax Range(const json& value, const std::string& path, double min, double max) {
  if (!value.is_array()) return MinMax(Float(value, path, min, max));
  if (value.size() != 2) {
    throw JsonDataError{path, "expected a number or [min, max], found an array of " +
                                  std::to_string(value.size()) + " entries"};
  }
  const float low = Float(value[0], path + "[0]", min, max);
  const float high = Float(value[1], path + "[1]", min, max);
  if (low > high) throw JsonDataError{path, "has a minimum above its maximum"};
  return MinMax(low, high);
}

template <class Enum>
Enum Choice(const json& value, const std::string& path,
            std::initializer_list<std::pair<const char*, Enum>> choices) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  std::string names;
  for (const auto& [name, member] : choices) {
    if (text == name) return member;
    names += std::string(names.empty() ? "" : " or ") + "\"" + name + "\"";
  }
  throw JsonDataError{path, "expected " + names + ", found " + Describe(value)};
}

void ReadMain(const json& m, const std::string& path, ParticleMainModule& main) {
  ExpectObject(m, path,
               {"duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                "startColor", "gravityModifier", "maxParticles", "simulationSpace",
                "simulationSpeed", "useUnscaledTime"});
  Optional(m, path, "duration",
           [&](const json& v, const std::string& p) { main.duration = Float(v, p, 0.01, kHuge); });
  Optional(m, path, "looping",
           [&](const json& v, const std::string& p) { main.looping = Boolean(v, p); });
  Optional(m, path, "playOnAwake",
           [&](const json& v, const std::string& p) { main.playOnAwake = Boolean(v, p); });
  Optional(m, path, "startLifetime", [&](const json& v, const std::string& p) {
    main.startLifetime = Range(v, p, 0.001, kHuge);
  });
  Optional(m, path, "startSpeed", [&](const json& v, const std::string& p) {
    main.startSpeed = Range(v, p, -kHuge, kHuge);
  });
  Optional(m, path, "startSize",
           [&](const json& v, const std::string& p) { main.startSize = Range(v, p, 0, kHuge); });
  Optional(m, path, "startColor",
           [&](const json& v, const std::string& p) { main.startColor = Colour(v, p); });
  Optional(m, path, "gravityModifier", [&](const json& v, const std::string& p) {
    main.gravityModifier = Float(v, p, -kHuge, kHuge);
  });
  Optional(m, path, "maxParticles", [&](const json& v, const std::string& p) {
    main.maxParticles = Integer(v, p, 1, 100000);
  });
  Optional(m, path, "simulationSpace", [&](const json& v, const std::string& p) {
    main.simulationSpace = Choice<ParticleSimulationSpace>(
        v, p,
        {{"world", ParticleSimulationSpace::World}, {"local", ParticleSimulationSpace::Local}});
  });
  Optional(m, path, "simulationSpeed", [&](const json& v, const std::string& p) {
    main.simulationSpeed = Float(v, p, 0.001, 100);
  });
  Optional(m, path, "useUnscaledTime",
           [&](const json& v, const std::string& p) { main.useUnscaledTime = Boolean(v, p); });
}

void ReadEmission(const json& e, const std::string& path, ParticleEmissionModule& emission) {
  ExpectObject(e, path, {"enabled", "rateOverTime", "bursts"});
  Optional(e, path, "enabled",
           [&](const json& v, const std::string& p) { emission.enabled = Boolean(v, p); });
  Optional(e, path, "rateOverTime", [&](const json& v, const std::string& p) {
    emission.rateOverTime = Float(v, p, 0, kHuge);
  });
  Optional(e, path, "bursts", [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array of bursts, found " + Describe(v)};
    emission.bursts.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = p + "[" + std::to_string(i) + "]";
      ExpectObject(v[i], at, {"time", "count"});
      ParticleBurst burst;
      burst.time = Float(Field(v[i], at, "time"), at + ".time", 0, kHuge);
      burst.count = Integer(Field(v[i], at, "count"), at + ".count", 1, 100000);
      emission.bursts.push_back(burst);
    }
  });
}

void ReadShape(const json& s, const std::string& path, ParticleShapeModule& shape) {
  ExpectObject(s, path, {"enabled", "shapeType", "angle", "radius"});
  Optional(s, path, "enabled",
           [&](const json& v, const std::string& p) { shape.enabled = Boolean(v, p); });
  Optional(s, path, "shapeType", [&](const json& v, const std::string& p) {
    shape.shapeType = Choice<ParticleShapeType>(v, p,
                                                {{"sphere", ParticleShapeType::Sphere},
                                                 {"hemisphere", ParticleShapeType::Hemisphere},
                                                 {"cone", ParticleShapeType::Cone},
                                                 {"circle", ParticleShapeType::Circle}});
  });
  Optional(s, path, "angle",
           [&](const json& v, const std::string& p) { shape.angle = Float(v, p, 0, 90); });
  Optional(s, path, "radius",
           [&](const json& v, const std::string& p) { shape.radius = Float(v, p, 0, kHuge); });
}

void ReadColorOverLifetime(const json& c, const std::string& path,
                           ParticleColorOverLifetimeModule& module) {
  ExpectObject(c, path, {"enabled", "mode", "colorKeys", "alphaKeys"});
  Optional(c, path, "enabled",
           [&](const json& v, const std::string& p) { module.enabled = Boolean(v, p); });
  std::vector<GradientColorKey> colorKeys = module.color.ColorKeys();
  std::vector<GradientAlphaKey> alphaKeys = module.color.AlphaKeys();
  Optional(c, path, "colorKeys", [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array of keys, found " + Describe(v)};
    colorKeys.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = p + "[" + std::to_string(i) + "]";
      ExpectObject(v[i], at, {"color", "time"});
      colorKeys.emplace_back(Colour(Field(v[i], at, "color"), at + ".color"),
                             Float(Field(v[i], at, "time"), at + ".time", 0, 1));
    }
  });
  Optional(c, path, "alphaKeys", [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array of keys, found " + Describe(v)};
    alphaKeys.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = p + "[" + std::to_string(i) + "]";
      ExpectObject(v[i], at, {"alpha", "time"});
      alphaKeys.emplace_back(Float(Field(v[i], at, "alpha"), at + ".alpha", 0, 1),
                             Float(Field(v[i], at, "time"), at + ".time", 0, 1));
    }
  });
  module.color.SetKeys(std::move(colorKeys), std::move(alphaKeys));
  Optional(c, path, "mode", [&](const json& v, const std::string& p) {
    module.color.SetMode(Choice<GradientMode>(
        v, p, {{"blend", GradientMode::Blend}, {"fixed", GradientMode::Fixed}}));
  });
}

void ReadSizeOverLifetime(const json& s, const std::string& path,
                          ParticleSizeOverLifetimeModule& module) {
  ExpectObject(s, path, {"enabled", "size"});
  Optional(s, path, "enabled",
           [&](const json& v, const std::string& p) { module.enabled = Boolean(v, p); });
  Optional(s, path, "size", [&](const json& v, const std::string& p) {
    std::string curveError;
    auto curve = AnimationCurve::FromJson(v, curveError);
    if (!curve) {
      // The curve's own messages start with the key's position: "[2].time: ...".
      const bool indexed = !curveError.empty() && curveError[0] == '[';
      const auto colon = curveError.find(": ");
      if (indexed && colon != std::string::npos) {
        throw JsonDataError{p + curveError.substr(0, colon), curveError.substr(colon + 2)};
      }
      throw JsonDataError{p, curveError};
    }
    module.size = std::move(*curve);
  });
}

void ReadNoise(const json& n, const std::string& path, ParticleNoiseModule& noise) {
  ExpectObject(n, path, {"enabled", "strength", "frequency"});
  Optional(n, path, "enabled",
           [&](const json& v, const std::string& p) { noise.enabled = Boolean(v, p); });
  Optional(n, path, "strength",
           [&](const json& v, const std::string& p) { noise.strength = Float(v, p, 0, kHuge); });
  Optional(n, path, "frequency",
           [&](const json& v, const std::string& p) { noise.frequency = Float(v, p, 0, kHuge); });
}

void ReadRenderer(const json& r, const std::string& path, ParticleRendererModule& renderer) {
  ExpectObject(r, path, {"renderMode", "sortingOrder"});
  Optional(r, path, "renderMode", [&](const json& v, const std::string& p) {
    renderer.renderMode = Choice<ParticleRenderMode>(
        v, p, {{"square", ParticleRenderMode::Square}, {"softDot", ParticleRenderMode::SoftDot}});
  });
  Optional(r, path, "sortingOrder", [&](const json& v, const std::string& p) {
    renderer.sortingOrder = Integer(v, p, -999, 999);
  });
}

void Read(const json& root, Modules& system) {
  ExpectObject(
      root, "$",
      {"main", "emission", "shape", "colorOverLifetime", "sizeOverLifetime", "noise", "renderer"});
  Optional(root, "$", "main",
           [&](const json& v, const std::string& p) { ReadMain(v, p, system.main); });
  Optional(root, "$", "emission",
           [&](const json& v, const std::string& p) { ReadEmission(v, p, system.emission); });
  Optional(root, "$", "shape",
           [&](const json& v, const std::string& p) { ReadShape(v, p, system.shape); });
  Optional(root, "$", "colorOverLifetime", [&](const json& v, const std::string& p) {
    ReadColorOverLifetime(v, p, system.colorOverLifetime);
  });
  Optional(root, "$", "sizeOverLifetime", [&](const json& v, const std::string& p) {
    ReadSizeOverLifetime(v, p, system.sizeOverLifetime);
  });
  Optional(root, "$", "noise",
           [&](const json& v, const std::string& p) { ReadNoise(v, p, system.noise); });
  Optional(root, "$", "renderer",
           [&](const json& v, const std::string& p) { ReadRenderer(v, p, system.renderer); });
}

}  // namespace

ParticleSystem* ParticleTemplateLoader::Load(const std::filesystem::path& file,
                                             const std::string& name, std::string& error) {
  Modules settings;
  try {
    Read(ParseFile(file), settings);
  } catch (const JsonDataError& failure) {
    error = Message(file, failure);
    return nullptr;
  }
  GameObject* root = GameObject::CreateTemplate(name);
  auto* system = root->AddComponent<ParticleSystem>();
  system->main = settings.main;
  system->emission = std::move(settings.emission);
  system->shape = settings.shape;
  system->colorOverLifetime = std::move(settings.colorOverLifetime);
  system->sizeOverLifetime = std::move(settings.sizeOverLifetime);
  system->noise = settings.noise;
  system->renderer = settings.renderer;
  return system;
}

}  // namespace tuft::Utilities::Particles
