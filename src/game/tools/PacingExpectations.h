#pragma once
// Pacing bounds a simulated run must meet, for checking a data change in CI. The file is
// {"bounds": [...]}, each bound one of (fields counted from 1, times in game minutes since the
// field's start; "minMinutes" and "maxMinutes" each optional, at least one given):
//   {"check": "fieldFinished", "field": 1, "minMinutes": 10, "maxMinutes": 40}
//   {"check": "longestWait", "field": 1, "maxMinutes": 5}
//   {"check": "upgradeBought", "field": 1, "upgrade": "Drone1", "maxMinutes": 3}
// A bound the run ended too early to decide is neither met nor broken; one already broken by how
// long the run went on without the event (a field still unfinished past its maximum) is broken.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tools/SimulationRecord.h"

namespace tuft {

class PacingExpectations {
 public:
  enum class Check { FieldFinished, LongestWait, UpgradeBought };
  struct Bound {
    Check check = Check::FieldFinished;
    std::int32_t field = 0;  // from 0
    std::string upgrade;
    std::optional<double> minMinutes, maxMinutes;
    std::string path;  // "$.bounds[2]", for messages
  };
  struct Outcome {
    std::vector<std::string> broken;     // one line each
    std::vector<std::string> undecided;  // one line each
  };

  // Nothing on failure, with every problem in `error`, one "<source>: <JSON path> <problem>" a
  // line.
  static std::optional<PacingExpectations> Parse(std::string_view json, std::string_view source,
                                                 std::string& error);
  static std::optional<PacingExpectations> LoadFile(const std::filesystem::path& file,
                                                    std::string& error);

  Outcome Evaluate(const SimulationRecord& record) const;
  const std::vector<Bound>& Bounds() const { return bounds_; }

 private:
  std::string source_;
  std::vector<Bound> bounds_;
};

}  // namespace tuft
