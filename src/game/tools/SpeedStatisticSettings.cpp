/*
 * Turns the JSON text of the sweep's settings into a checked SpeedStatisticSettings and copies it
 * onto a controller. LoadFile reads the text and hands it to Parse, which starts from the struct's
 * defaults and overwrites just the fields present. Problems are gathered rather than ending the
 * parse at the first one, and a single one of them means no settings are returned. ApplyTo has to
 * run before the controller's Start, which reads the values it sets.
 */
#include "game/tools/SpeedStatisticSettings.h"

#include "engine/core/JsonData.h"
#include "game/tools/StaticticController.h"

namespace tuft {

std::optional<SpeedStatisticSettings> SpeedStatisticSettings::Parse(std::string_view text,
                                                                    std::string_view source,
                                                                    std::string& error) {
  namespace R = JsonData;
  using R::json;
  R::Problems problems{std::string(source)};
  SpeedStatisticSettings s;
  json root;
  // Fields are read only from a root that parsed and passed the object check; otherwise that one
  // problem is the whole report.
  if (problems.Try([&] {
        root = R::Parse(text);
        R::ExpectObject(root, "$",
                        {"timeScaleSimulation", "iterationForSpeedSecond", "delta", "minSpeed",
                         "maxSpeed", "growDelta", "growMinSpeed", "growMaxSpeed", "showCPS"});
      })) {
    // Each field gets its own Try, so a bad one does not hide problems in those after it.
    auto number = [&](const char* name, float& out, R::NumberRange range) {
      problems.Try([&] {
        R::Optional(root, "$", name,
                    [&](const json& v, const std::string& p) { out = R::Float(v, p, range); });
      });
    };
    constexpr R::NumberRange kSpeed{0, 1000, true};
    number("timeScaleSimulation", s.timeScaleSimulation, R::NumberRange{0, 100, true});
    number("delta", s.delta, kSpeed);
    number("minSpeed", s.minSpeed, kSpeed);
    number("maxSpeed", s.maxSpeed, kSpeed);
    number("growDelta", s.growDelta, R::NumberRange{-1000, 0});
    number("growMinSpeed", s.growMinSpeed, kSpeed);
    number("growMaxSpeed", s.growMaxSpeed, kSpeed);
    problems.Try([&] {
      R::Optional(root, "$", "iterationForSpeedSecond", [&](const json& v, const std::string& p) {
        s.iterationForSpeedSecond = R::Integer(v, p, 1, 86400);
      });
    });
    problems.Try([&] {
      R::Optional(root, "$", "showCPS",
                  [&](const json& v, const std::string& p) { s.showCPS = R::Boolean(v, p); });
    });
    // A field that failed still holds its default, so comparing fields then could report a
    // conflict the file does not contain.
    if (problems.Empty()) {
      // The range above ends at 0, so 0 itself has to be refused here.
      if (s.growDelta == 0)
        problems.Add({"$.growDelta", "must be below 0, or the sweep never ends"});
      // Defaults take part too: a file giving only minSpeed 20 is refused, because maxSpeed stays
      // 10. Equal bounds pass and give a single speed.
      if (s.maxSpeed < s.minSpeed) problems.Add({"$.maxSpeed", "must not be below $.minSpeed"});
      if (s.growMaxSpeed < s.growMinSpeed) {
        problems.Add({"$.growMaxSpeed", "must not be below $.growMinSpeed"});
      }
    }
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return std::nullopt;
  }
  return s;
}

std::optional<SpeedStatisticSettings> SpeedStatisticSettings::LoadFile(
    const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!JsonData::ReadDataFile(file, text, error)) return std::nullopt;
  return Parse(text, file.string(), error);
}

void SpeedStatisticSettings::ApplyTo(StaticticController& c) const {
  c.timeScaleSimulation = timeScaleSimulation;
  c.iterationForSpeedSecond = iterationForSpeedSecond;
  c.delta = delta;
  c.minSpeed = minSpeed;
  c.maxSpeed = maxSpeed;
  c.growDelta = growDelta;
  c.growMinSpeed = growMinSpeed;
  c.growMaxSpeed = growMaxSpeed;
  c.showCPS = showCPS;
  c.isSimulation = true;
}

}  // namespace tuft
