/*
 * Converts the particle modules between JSON objects and their structs. Each Read overload checks
 * the object and then fills the module key by key, throwing at the first problem, so a direct
 * caller can be left with a partly changed module. ReadField goes through ReadModule, which works
 * on a copy and turns the exception into a FieldReader error. WriteField writes all the keys its
 * Read knows, and both directions share one name table per enum.
 */
#include "engine/render/ParticleModuleFields.h"

#include <utility>

#include "engine/core/JsonData.h"

namespace tuft {
namespace ParticleModuleJson {
namespace {

using namespace JsonData;

// The bound for quantities with no narrower range of their own; speed and gravity also use it
// negated.
constexpr double kLarge = 1e6;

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

// "#RRGGBB(AA)" as the template files write it, or [r, g, b, a] as a scene dump may.
Color AnyColour(const json& value, const std::string& path) {
  if (!value.is_array()) return Colour(value, path);
  if (value.size() != 3 && value.size() != 4) {
    throw JsonDataError{path, "expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], "
                              "found an array of " + std::to_string(value.size()) + " entries"};
  }
  // Alpha starts at 1, so the three entries [1, 0, 0] give an opaque red.
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < value.size(); ++i) c[i] = Float(value[i], Index(path, i), 0, 1);
  return Color(c[0], c[1], c[2], c[3]);
}

MinMax Range(const json& value, const std::string& path, double min, double max) {
  if (!value.is_array()) return MinMax(Float(value, path, min, max));
  if (value.size() != 2) {
    throw JsonDataError{path, "expected a number or [min, max], found an array of " +
                                  std::to_string(value.size()) + " entries"};
  }
  const float low = Float(value[0], path + "[0]", min, max);
  const float high = Float(value[1], path + "[1]", min, max);
  // Checked after narrowing to float, so it is the stored pair that is in order. [3, 1] is refused
  // and [2, 2] is accepted.
  if (low > high) throw JsonDataError{path, "has a minimum above its maximum"};
  return MinMax(low, high);
}

// An initializer_list only points at its elements. The tables below are constants at namespace
// scope, so their elements live as long as the program; a list built inside a function must not
// outlive it.
template <class Enum>
using Choices = std::initializer_list<std::pair<const char*, Enum>>;

// The allowed names are gathered during the search, so a failed one can list them all: for kModes
// the message begins with expected "blend" or "fixed". The comparison is case-sensitive.
template <class Enum>
Enum Choice(const json& value, const std::string& path, Choices<Enum> choices) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  std::string names;
  for (const auto& [name, member] : choices) {
    if (text == name) return member;
    names += std::string(names.empty() ? "" : " or ") + "\"" + name + "\"";
  }
  throw JsonDataError{path, "expected " + names + ", found " + Describe(value)};
}

// A value absent from the table is written under the first entry's name. A new enum member
// therefore needs its table entry, or it is saved as something else without an error.
template <class Enum>
const char* NameOf(Enum member, Choices<Enum> choices) {
  for (const auto& [name, candidate] : choices) {
    if (candidate == member) return name;
  }
  return choices.begin()->first;
}

constexpr Choices<ParticleSimulationSpace> kSpaces = {{"world", ParticleSimulationSpace::World},
                                                      {"local", ParticleSimulationSpace::Local}};
constexpr Choices<ParticleShapeType> kShapes = {{"sphere", ParticleShapeType::Sphere},
                                                {"hemisphere", ParticleShapeType::Hemisphere},
                                                {"cone", ParticleShapeType::Cone},
                                                {"circle", ParticleShapeType::Circle}};
// Lower case here, unlike the "Blend" and "Fixed" of a plain gradient field, so the two spellings
// are not interchangeable.
constexpr Choices<GradientMode> kModes = {{"blend", GradientMode::Blend},
                                          {"fixed", GradientMode::Fixed}};
constexpr Choices<ParticleRenderMode> kRenderModes = {{"square", ParticleRenderMode::Square},
                                                      {"softDot", ParticleRenderMode::SoftDot}};

// Assigning a float straight to json would widen it to double, and 0.1f would print as
// 0.10000000149011612; FieldCodec chooses the form instead.
json NumberJson(float value) {
  json out;
  FieldCodec::Write(value, out);
  return out;
}

// Equal ends collapse to one number, so a range read as [2, 2] is written back as 2. Range accepts
// both forms.
json NumberJson(MinMax value) {
  if (value.min == value.max) return NumberJson(value.min);
  return json::array({NumberJson(value.min), NumberJson(value.max)});
}

json ColourJson(Color value) {
  json out;
  FieldCodec::Write(value, out);
  return out;
}

}  // namespace

// A new field belongs in three places: this key list, an Optional call below and the matching
// WriteField. The Optional calls run in the order written here, whatever the order of keys in the
// data, and that decides which of several problems is thrown.
void Read(const json& m, const std::string& path, ParticleMainModule& main) {
  ExpectObject(m, path,
               {"duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                "startColor", "gravityModifier", "maxParticles", "simulationSpace",
                "simulationSpeed", "useUnscaledTime"});
  // The lower limit is above zero, as it is for startLifetime and simulationSpeed, so none of the
  // three can be read as 0.
  Optional(m, path, "duration",
           [&](const json& v, const std::string& p) { main.duration = Float(v, p, 0.01, kLarge); });
  Optional(m, path, "looping",
           [&](const json& v, const std::string& p) { main.looping = Boolean(v, p); });
  Optional(m, path, "playOnAwake",
           [&](const json& v, const std::string& p) { main.playOnAwake = Boolean(v, p); });
  Optional(m, path, "startLifetime", [&](const json& v, const std::string& p) {
    main.startLifetime = Range(v, p, 0.001, kLarge);
  });
  // Speed may be negative, as may gravityModifier, while startSize starts at 0.
  Optional(m, path, "startSpeed", [&](const json& v, const std::string& p) {
    main.startSpeed = Range(v, p, -kLarge, kLarge);
  });
  Optional(m, path, "startSize",
           [&](const json& v, const std::string& p) { main.startSize = Range(v, p, 0, kLarge); });
  Optional(m, path, "startColor",
           [&](const json& v, const std::string& p) { main.startColor = AnyColour(v, p); });
  Optional(m, path, "gravityModifier", [&](const json& v, const std::string& p) {
    main.gravityModifier = Float(v, p, -kLarge, kLarge);
  });
  Optional(m, path, "maxParticles", [&](const json& v, const std::string& p) {
    main.maxParticles = Integer(v, p, 1, 100000);
  });
  Optional(m, path, "simulationSpace", [&](const json& v, const std::string& p) {
    main.simulationSpace = Choice(v, p, kSpaces);
  });
  Optional(m, path, "simulationSpeed", [&](const json& v, const std::string& p) {
    main.simulationSpeed = Float(v, p, 0.001, 100);
  });
  Optional(m, path, "useUnscaledTime",
           [&](const json& v, const std::string& p) { main.useUnscaledTime = Boolean(v, p); });
}

void Read(const json& e, const std::string& path, ParticleEmissionModule& emission) {
  ExpectObject(e, path, {"enabled", "rateOverTime", "bursts"});
  Optional(e, path, "enabled",
           [&](const json& v, const std::string& p) { emission.enabled = Boolean(v, p); });
  Optional(e, path, "rateOverTime", [&](const json& v, const std::string& p) {
    emission.rateOverTime = Float(v, p, 0, kLarge);
  });
  // The array replaces the module's bursts as a whole, so [] removes them all. Bursts keep the
  // order of the data; nothing here sorts them by time.
  Optional(e, path, "bursts", [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array of bursts, found " + Describe(v)};
    std::vector<ParticleBurst> bursts;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = Index(p, i);
      ExpectObject(v[i], at, {"time", "count"});
      ParticleBurst burst;
      // Field is used in place of Optional because a burst has no earlier value to fall back on:
      // both time and count have to be given.
      burst.time = Float(Field(v[i], at, "time"), at + ".time", 0, kLarge);
      burst.count = Integer(Field(v[i], at, "count"), at + ".count", 1, 100000);
      bursts.push_back(burst);
    }
    // Assigned only after the last burst was read, so a bad entry leaves the former list in place
    // even for a direct caller of Read.
    emission.bursts = std::move(bursts);
  });
}

// An angle must lie in 0..90 whatever the shape type is, and a radius of 0 is accepted.
void Read(const json& s, const std::string& path, ParticleShapeModule& shape) {
  ExpectObject(s, path, {"enabled", "shapeType", "angle", "radius"});
  Optional(s, path, "enabled",
           [&](const json& v, const std::string& p) { shape.enabled = Boolean(v, p); });
  Optional(s, path, "shapeType",
           [&](const json& v, const std::string& p) { shape.shapeType = Choice(v, p, kShapes); });
  Optional(s, path, "angle",
           [&](const json& v, const std::string& p) { shape.angle = Float(v, p, 0, 90); });
  Optional(s, path, "radius",
           [&](const json& v, const std::string& p) { shape.radius = Float(v, p, 0, kLarge); });
}

void Read(const json& c, const std::string& path, ParticleColorOverLifetimeModule& module) {
  ExpectObject(c, path, {"enabled", "mode", "colorKeys", "alphaKeys"});
  Optional(c, path, "enabled",
           [&](const json& v, const std::string& p) { module.enabled = Boolean(v, p); });
  // Starting from copies of the current keys lets an object give one list alone: with only
  // "alphaKeys" present, the colours stay as they were. A plain gradient field differs here, as a
  // list it leaves out becomes empty.
  std::vector<GradientColorKey> colorKeys = module.color.ColorKeys();
  std::vector<GradientAlphaKey> alphaKeys = module.color.AlphaKeys();
  Optional(c, path, "colorKeys", [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array of keys, found " + Describe(v)};
    // Without this the given keys would be added to the current ones. An empty array leaves no
    // keys, which the gradient shows as white.
    colorKeys.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = Index(p, i);
      ExpectObject(v[i], at, {"color", "time"});
      // Times outside 0..1 are refused here, so the clamp in SetKeys does not alter them and only
      // its sorting matters.
      colorKeys.emplace_back(AnyColour(Field(v[i], at, "color"), at + ".color"),
                             Float(Field(v[i], at, "time"), at + ".time", 0, 1));
    }
  });
  Optional(c, path, "alphaKeys", [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array of keys, found " + Describe(v)};
    alphaKeys.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = Index(p, i);
      ExpectObject(v[i], at, {"alpha", "time"});
      alphaKeys.emplace_back(Float(Field(v[i], at, "alpha"), at + ".alpha", 0, 1),
                             Float(Field(v[i], at, "time"), at + ".time", 0, 1));
    }
  });
  // SetKeys takes both lists at once, so it has to wait until both were read. With neither list
  // present it stores the same sorted keys again, which changes nothing. It does not touch the
  // mode, which is set separately below.
  module.color.SetKeys(std::move(colorKeys), std::move(alphaKeys));
  Optional(c, path, "mode", [&](const json& v, const std::string& p) {
    module.color.SetMode(Choice(v, p, kModes));
  });
}

void Read(const json& s, const std::string& path, ParticleSizeOverLifetimeModule& module) {
  ExpectObject(s, path, {"enabled", "size"});
  Optional(s, path, "enabled",
           [&](const json& v, const std::string& p) { module.enabled = Boolean(v, p); });
  // The curve is replaced as a whole, not merged key by key with the one before.
  Optional(s, path, "size",
           [&](const json& v, const std::string& p) { module.size = Curve(v, p); });
}

// Strength and frequency may both be 0 but not negative.
void Read(const json& n, const std::string& path, ParticleNoiseModule& noise) {
  ExpectObject(n, path, {"enabled", "strength", "frequency"});
  Optional(n, path, "enabled",
           [&](const json& v, const std::string& p) { noise.enabled = Boolean(v, p); });
  Optional(n, path, "strength",
           [&](const json& v, const std::string& p) { noise.strength = Float(v, p, 0, kLarge); });
  Optional(n, path, "frequency",
           [&](const json& v, const std::string& p) { noise.frequency = Float(v, p, 0, kLarge); });
}

void Read(const json& r, const std::string& path, ParticleRendererModule& renderer) {
  ExpectObject(r, path, {"renderMode", "sortingOrder"});
  Optional(r, path, "renderMode", [&](const json& v, const std::string& p) {
    renderer.renderMode = Choice(v, p, kRenderModes);
  });
  // The limits are symmetric, so an order below 0 is as valid as one above it.
  Optional(r, path, "sortingOrder", [&](const json& v, const std::string& p) {
    renderer.sortingOrder = Integer(v, p, -999, 999);
  });
}

}  // namespace ParticleModuleJson

namespace {

// A field read never throws: the module's first problem is reported where it lies, and the
// module keeps what it had.
template <class Module>
bool ReadModule(const nlohmann::json& in, Module& value, FieldReader& reader) {
  // Read changes fields as it goes, so it gets a copy. Given a duration of 3 and a maxParticles of
  // 0, it sets the duration first and then throws; the 3 is lost with the copy and value keeps its
  // old duration.
  Module read = value;
  try {
    // Passing the reader's own path as the root makes the paths in thrown errors complete, so they
    // can be reported without adding a prefix.
    ParticleModuleJson::Read(in, reader.Path(), read);
  } catch (const JsonDataError& failure) {
    // A problem with the module object itself carries the reader's current path and goes to Error;
    // one inside it, such as a burst's count, carries a longer path and needs ErrorAt.
    if (failure.path == reader.Path()) {
      reader.Error(failure.what);
    } else {
      reader.ErrorAt(failure.path, failure.what);
    }
    return false;
  }
  value = std::move(read);
  return true;
}

}  // namespace

using ParticleModuleJson::ColourJson;
using ParticleModuleJson::NameOf;
using ParticleModuleJson::NumberJson;

// Each key is written, also where the value equals a default, so the result reads back the same
// whatever the module held before. No ranges are checked here: a value set in code outside the
// limits of Read is written as it stands.
void WriteField(const ParticleMainModule& m, nlohmann::json& out) {
  out = {{"duration", NumberJson(m.duration)},
         {"looping", m.looping},
         {"playOnAwake", m.playOnAwake},
         {"startLifetime", NumberJson(m.startLifetime)},
         {"startSpeed", NumberJson(m.startSpeed)},
         {"startSize", NumberJson(m.startSize)},
         {"startColor", ColourJson(m.startColor)},
         {"gravityModifier", NumberJson(m.gravityModifier)},
         {"maxParticles", m.maxParticles},
         {"simulationSpace", NameOf(m.simulationSpace, ParticleModuleJson::kSpaces)},
         {"simulationSpeed", NumberJson(m.simulationSpeed)},
         {"useUnscaledTime", m.useUnscaledTime}};
}

void WriteField(const ParticleEmissionModule& e, nlohmann::json& out) {
  // Made an array from the start: with no bursts a plain json would stay null, which Read refuses
  // because it is not an array.
  nlohmann::json bursts = nlohmann::json::array();
  for (const ParticleBurst& burst : e.bursts) {
    // nlohmann turns a brace list of pairs that each begin with a string into an object, so this
    // adds one object per burst.
    bursts.push_back({{"time", NumberJson(burst.time)}, {"count", burst.count}});
  }
  out = {{"enabled", e.enabled}, {"rateOverTime", NumberJson(e.rateOverTime)}, {"bursts", bursts}};
}

void WriteField(const ParticleShapeModule& s, nlohmann::json& out) {
  out = {{"enabled", s.enabled},
         {"shapeType", NameOf(s.shapeType, ParticleModuleJson::kShapes)},
         {"angle", NumberJson(s.angle)},
         {"radius", NumberJson(s.radius)}};
}

// Unlike the writer of a plain gradient, this one has no short form for a single colour, since its
// Read takes only an object. Both key lists are written out even when they are empty.
void WriteField(const ParticleColorOverLifetimeModule& c, nlohmann::json& out) {
  nlohmann::json colors = nlohmann::json::array();
  for (const GradientColorKey& key : c.color.ColorKeys()) {
    colors.push_back({{"color", ColourJson(key.color)}, {"time", NumberJson(key.time)}});
  }
  nlohmann::json alphas = nlohmann::json::array();
  for (const GradientAlphaKey& key : c.color.AlphaKeys()) {
    alphas.push_back({{"alpha", NumberJson(key.alpha)}, {"time", NumberJson(key.time)}});
  }
  out = {{"enabled", c.enabled},
         {"mode", NameOf(c.color.Mode(), ParticleModuleJson::kModes)},
         {"colorKeys", colors},
         {"alphaKeys", alphas}};
}

// ToJson has to give the form that Curve accepts in Read, or a saved module could not be loaded
// again.
void WriteField(const ParticleSizeOverLifetimeModule& s, nlohmann::json& out) {
  out = {{"enabled", s.enabled}, {"size", s.size.ToJson()}};
}

void WriteField(const ParticleNoiseModule& n, nlohmann::json& out) {
  out = {{"enabled", n.enabled},
         {"strength", NumberJson(n.strength)},
         {"frequency", NumberJson(n.frequency)}};
}

// The names come from the table that Read searches, so renaming an entry there changes both
// directions together and makes data saved under the old name unreadable.
void WriteField(const ParticleRendererModule& r, nlohmann::json& out) {
  out = {{"renderMode", NameOf(r.renderMode, ParticleModuleJson::kRenderModes)},
         {"sortingOrder", r.sortingOrder}};
}

// The overloads from here on differ only in the module type, which selects the Read that
// ReadModule calls. A new module needs its own Read, WriteField and ReadField.
bool ReadField(const nlohmann::json& in, ParticleMainModule& value, FieldReader& reader) {
  return ReadModule(in, value, reader);
}
bool ReadField(const nlohmann::json& in, ParticleEmissionModule& value, FieldReader& reader) {
  return ReadModule(in, value, reader);
}
bool ReadField(const nlohmann::json& in, ParticleShapeModule& value, FieldReader& reader) {
  return ReadModule(in, value, reader);
}
// One bad key in either list rejects the whole module, including an enabled or mode given beside
// it.
bool ReadField(const nlohmann::json& in, ParticleColorOverLifetimeModule& value,
               FieldReader& reader) {
  return ReadModule(in, value, reader);
}
bool ReadField(const nlohmann::json& in, ParticleSizeOverLifetimeModule& value,
               FieldReader& reader) {
  return ReadModule(in, value, reader);
}
bool ReadField(const nlohmann::json& in, ParticleNoiseModule& value, FieldReader& reader) {
  return ReadModule(in, value, reader);
}
// A sortingOrder of 1.5 is reported at that key's path, and a valid renderMode in the same object
// is not applied either.
bool ReadField(const nlohmann::json& in, ParticleRendererModule& value, FieldReader& reader) {
  return ReadModule(in, value, reader);
}

}  // namespace tuft
