#pragma once
// The bonus drops' designer data, read from data/boosters/bonuses.json:
//   "spawnOffset" {x, y, z}, "upPower", "sidePower"   the launch of a pickup (world units, per s)
//   "kinds": [{ "template", "minTimeDelay", "maxTimeDelay", "requiredStage" }]
//       which pickup drops, the pause before it is due (seconds of game time, above 0, max >= min)
//       and the stage (0-based) from which on it drops
//   "templates": [{ "name", "lifeTime", "maxSpeed", "radius", "color", "markColor",
//                   "sizeByLifetime": [curve keys], "effect": { ... } }]
//       a pickup: how long it stays (s), its speed limit, its size (world units), its look and its
//       scale over the share of its life; "effect" is what it sets off:
//       { "kind": "bomb" | "cross" | "bigBang", "effectTime" (s, 0 or more), "sound" (a SoundType
//         name), "color", "changeSizeCurve": [curve keys], "particles": [particle templates],
//         bomb:    "sphereSize" (final diameter),
//         cross:   "sphereSize" (bar length), "bars": [angles in degrees], "barWidth",
//         bigBang: "sphereSize", "linesSize", "lines": [angles], "lineWidth", "fullLineTime" }
// Every problem is one line "file: $.path problem". A faulty template or kind is left out and the
// rest stays usable, so a start goes on without that piece.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundType.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace tuft {

struct BonusEffectData {
  enum class Kind { Bomb, Cross, BigBang };
  Kind kind = Kind::Bomb;
  float effectTime = 1;
  SoundType sound = SoundType::BombBonus;
  Color color = Color(1, 0.55f, 0.24f, 0.4f);
  AnimationCurve changeSizeCurve = AnimationCurve::Linear(0, 0, 1, 1);
  std::vector<std::string> particles;
  float sphereSize = 4;
  std::vector<float> bars;  // cross bars or big-bang lines, degrees about the vertical
  float barWidth = 1;
  float linesSize = 10;
  float fullLineTime = 0.5f;
};

struct BonusTemplateData {
  std::string name;
  float lifeTime = 4;
  float maxSpeed = 5;
  float radius = 0.45f;
  Color color = Color(1, 0.44f, 0.26f, 1);
  Color markColor = Color::White();
  AnimationCurve sizeByLifetime = AnimationCurve::Linear(0, 1, 1, 1);
  BonusEffectData effect;
};

struct BonusKindData {
  std::string templateName;
  float minTimeDelay = 1, maxTimeDelay = 2;
  std::int32_t requiredStage = 0;
};

struct BonusData {
  static constexpr const char* kFile = "boosters/bonuses.json";

  Vector3 spawnOffset;
  float upPower = 5, sidePower = 1;
  std::vector<BonusKindData> kinds;           // each names a template of `templates`
  std::vector<BonusTemplateData> templates;

  const BonusTemplateData* FindTemplate(const std::string& name) const;

  // False when any problem was found, with one line a problem in `error`; `out` then holds the
  // sound kinds and templates (none when the file itself is unusable).
  static bool Load(const std::filesystem::path& dataDir, BonusData& out, std::string& error);
};

}  // namespace tuft
