#pragma once
// The speed sweep's designer settings as data (data/balance/speed_statistics.json):
// {"timeScaleSimulation", "iterationForSpeedSecond", "delta", "minSpeed", "maxSpeed",
// "growDelta", "growMinSpeed", "growMaxSpeed", "showCPS"}, every field optional. The sweep must
// end: `delta` is above 0, `growDelta` below 0, and each range's minimum at most its maximum.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tuft {

class StaticticController;

struct SpeedStatisticSettings {
  static constexpr const char* kFile = "balance/speed_statistics.json";  // under the data folder

  float timeScaleSimulation = 1;
  int iterationForSpeedSecond = 600;
  float delta = 1;
  float minSpeed = 1;
  float maxSpeed = 10;
  float growDelta = -1;
  float growMinSpeed = 1;
  float growMaxSpeed = 10;
  bool showCPS = true;

  static std::optional<SpeedStatisticSettings> Parse(std::string_view json, std::string_view source,
                                                     std::string& error);
  static std::optional<SpeedStatisticSettings> LoadFile(const std::filesystem::path& file,
                                                        std::string& error);
  // Also turns the sweep on.
  void ApplyTo(StaticticController& controller) const;
};

}  // namespace tuft
