/*
 * Reads the bonus file into templates and the kinds that drop them, gathering problems instead of
 * stopping at the first. The small readers throw a JsonDataError with the path of the bad value,
 * and Load wraps each top-level value and each list entry in its own Try, so a throw costs just
 * that piece. Templates are read before kinds, because a kind is kept only when its template is
 * found among them.
 */
#include "boosters/BonusData.h"

#include <algorithm>
#include <set>

#include "engine/core/JsonData.h"

namespace tuft {
namespace {

namespace R = JsonData;
using R::json;

constexpr std::int32_t kMaxStage = 1000;

// For fields that may be absent: the fallback then stands, and it is not checked against the range
// itself.
float Number(const json& object, const std::string& path, const char* name, float fallback,
             R::NumberRange range) {
  float value = fallback;
  R::Optional(object, path, name,
              [&](const json& v, const std::string& p) { value = R::Float(v, p, range); });
  return value;
}

std::vector<std::string> Names(const json& object, const std::string& path, const char* name) {
  std::vector<std::string> names;
  R::Optional(object, path, name, [&](const json& v, const std::string& p) {
    if (!v.is_array()) throw JsonDataError{p, "expected an array, found " + R::Describe(v)};
    for (std::size_t i = 0; i < v.size(); ++i) names.push_back(R::Text(v[i], R::Index(p, i)));
  });
  return names;
}

std::vector<float> Angles(const json& object, const std::string& path, const char* name) {
  const json& list = R::Array(object, path, name, 1, 32);
  std::vector<float> angles;
  for (std::size_t i = 0; i < list.size(); ++i) {
    angles.push_back(R::Float(list[i], R::Index(R::Join(path, name), i), {-360, 360}));
  }
  return angles;
}

// The fields common to the kinds are read first, then the switch adds those of the one kind. The
// list of expected names covers all three kinds, so "barWidth" on a bomb is an expected name
// although its value is not read.
BonusEffectData ReadEffect(const json& e, const std::string& path) {
  R::ExpectObject(e, path,
                  {"kind", "effectTime", "sound", "color", "changeSizeCurve", "particles",
                   "sphereSize", "bars", "barWidth", "linesSize", "lines", "lineWidth",
                   "fullLineTime"});
  BonusEffectData d;
  const std::string kind = R::Text(e, path, "kind");
  if (kind == "bomb") {
    d.kind = BonusEffectData::Kind::Bomb;
  } else if (kind == "cross") {
    d.kind = BonusEffectData::Kind::Cross;
  } else if (kind == "bigBang") {
    d.kind = BonusEffectData::Kind::BigBang;
  } else {
    // Without this throw an unknown word would leave d.kind at its default and pass for a bomb.
    throw JsonDataError{R::Join(path, "kind"),
                        "expected \"bomb\", \"cross\" or \"bigBang\", found the text \"" + kind +
                            "\""};
  }
  d.effectTime = R::Float(e, path, "effectTime", R::kNonNegative);
  const std::string sound = R::Text(e, path, "sound");
  const std::optional<SoundType> type = ParseSoundType(sound);
  if (!type) throw JsonDataError{R::Join(path, "sound"), "names no sound type: \"" + sound + "\""};
  d.sound = *type;
  R::Optional(e, path, "color",
              [&](const json& v, const std::string& p) { d.color = R::Colour(v, p); });
  d.changeSizeCurve = R::Curve(e, path, "changeSizeCurve");
  d.particles = Names(e, path, "particles");
  d.sphereSize = R::Float(e, path, "sphereSize", R::kPositive);
  switch (d.kind) {
    case BonusEffectData::Kind::Bomb: break;
    case BonusEffectData::Kind::Cross:
      d.bars = Angles(e, path, "bars");
      d.barWidth = R::Float(e, path, "barWidth", R::kPositive);
      break;
    case BonusEffectData::Kind::BigBang:
      // Lines share the storage of the cross bars, so bars and barWidth can only be understood
      // together with kind.
      d.bars = Angles(e, path, "lines");
      d.barWidth = R::Float(e, path, "lineWidth", R::kPositive);
      d.linesSize = R::Float(e, path, "linesSize", R::kPositive);
      d.fullLineTime = Number(e, path, "fullLineTime", 0.5f, {0, 1, true});
      // At 1 the lines would take the whole effect and leave the sphere no time to grow; at 0.5
      // each phase gets half.
      if (d.fullLineTime >= 1) {
        throw JsonDataError{R::Join(path, "fullLineTime"), "must be below 1"};
      }
      // BigBangEffect starts particles 0 and 1 with the lines and 2 with the sphere. SwitchOn
      // passes over an index beyond the list, so a shorter list would lose a visual without any
      // message.
      if (d.particles.size() < 3) {
        throw JsonDataError{R::Join(path, "particles"),
                            "needs three particle templates: two for the lines, one for the "
                            "sphere"};
      }
      break;
  }
  return d;
}

// The effect is read as part of the template, so a fault inside it throws through here and the
// whole template is left out.
BonusTemplateData ReadTemplate(const json& t, const std::string& path) {
  R::ExpectObject(t, path,
                  {"name", "lifeTime", "maxSpeed", "radius", "color", "markColor",
                   "sizeByLifetime", "effect"});
  BonusTemplateData d;
  d.name = R::Text(t, path, "name");
  d.lifeTime = R::Float(t, path, "lifeTime", R::kPositive);
  d.maxSpeed = R::Float(t, path, "maxSpeed", R::kPositive);
  d.radius = Number(t, path, "radius", d.radius, {0.05, 5});
  R::Optional(t, path, "color", [&](const json& v, const std::string& p) { d.color = R::Colour(v, p); });
  R::Optional(t, path, "markColor",
              [&](const json& v, const std::string& p) { d.markColor = R::Colour(v, p); });
  d.sizeByLifetime = R::Curve(t, path, "sizeByLifetime");
  d.effect = ReadEffect(R::Field(t, path, "effect"), R::Join(path, "effect"));
  return d;
}

BonusKindData ReadKind(const json& k, const std::string& path) {
  R::ExpectObject(k, path, {"template", "minTimeDelay", "maxTimeDelay", "requiredStage"});
  BonusKindData d;
  d.templateName = R::Text(k, path, "template");
  d.minTimeDelay = R::Float(k, path, "minTimeDelay", R::kPositive);
  d.maxTimeDelay = R::Float(k, path, "maxTimeDelay", R::kPositive);
  // Equal delays pass; a minimum of 3 with a maximum of 2 fails.
  if (d.maxTimeDelay < d.minTimeDelay) {
    throw JsonDataError{R::Join(path, "maxTimeDelay"), "must not be below its minTimeDelay"};
  }
  R::Optional(k, path, "requiredStage", [&](const json& v, const std::string& p) {
    d.requiredStage = R::Integer(v, p, 0, kMaxStage);
  });
  return d;
}

}  // namespace

// The pointer leads into `templates`, so adding to that list afterwards can leave it dangling.
const BonusTemplateData* BonusData::FindTemplate(const std::string& name) const {
  for (const BonusTemplateData& t : templates) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

// Collects into a local `data` and then replaces `out` as a whole, on failure too, so nothing of
// its earlier content survives. `error` is written only when the result is false.
bool BonusData::Load(const std::filesystem::path& dataDir, BonusData& out, std::string& error) {
  const std::filesystem::path file = dataDir / kFile;
  R::Problems problems(file.string());
  BonusData data;
  std::set<std::string> faulty;  // names of the templates that could not be read
  json root;
  // Without a usable root object none of the parts is tried, and `out` ends up with default
  // numbers and empty lists.
  if (problems.Try([&] {
        root = R::ParseFile(file);
        R::ExpectObject(root, "$", {"spawnOffset", "upPower", "sidePower", "kinds", "templates"});
      })) {
    problems.Try([&] {
      if (root.contains("spawnOffset")) {
        data.spawnOffset = R::Vector3Field(root, "$", "spawnOffset", {-10, 10});
      }
    });
    problems.Try([&] { data.upPower = Number(root, "$", "upPower", 5, R::kNonNegative); });
    problems.Try([&] { data.sidePower = Number(root, "$", "sidePower", 1, R::kNonNegative); });
    problems.Try([&] {
      const json& list = R::Array(root, "$", "templates", 0);
      std::set<std::string> names;
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = R::Index("$.templates", i);
        // This Try sits inside the one for the whole list: a fault in entry 1 is noted and entry 2
        // is still read.
        const bool read = problems.Try([&] {
          BonusTemplateData t = ReadTemplate(list[i], path);
          // A name is claimed only after its template was read in full, so a faulty template does
          // not make a later good one count as a repeat. Of two good ones the first is kept.
          if (!names.insert(t.name).second) {
            throw JsonDataError{R::Join(path, "name"), "repeats the template \"" + t.name + "\""};
          }
          data.templates.push_back(std::move(t));
        });
        // ReadTemplate returned nothing for a failed entry, so its name is fetched from the JSON
        // again. The object test comes first because value() throws on any other JSON type.
        const json& name = list[i].is_object() ? list[i].value("name", json()) : json();
        if (!read && name.is_string()) faulty.insert(name.get<std::string>());
      }
    });
    problems.Try([&] {
      const json& list = R::Array(root, "$", "kinds", 0);
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = R::Index("$.kinds", i);
        problems.Try([&] {
          BonusKindData kind = ReadKind(list[i], path);
          // A faulty template has its own line; its kinds go with it without another.
          if (faulty.count(kind.templateName) != 0) return;
          if (!data.FindTemplate(kind.templateName)) {
            throw JsonDataError{R::Join(path, "template"),
                                "names the template \"" + kind.templateName +
                                    "\", which $.templates does not hold"};
          }
          data.kinds.push_back(std::move(kind));
        });
      }
    });
  }
  out = std::move(data);
  if (problems.Empty()) return true;
  error = problems.Text();
  return false;
}

}  // namespace tuft
