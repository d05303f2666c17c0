#pragma once
// What a simulated run leaves for the designer to read: one timeline row per second of game time,
// every purchase, every global level reached and every field's span. The simulator fills it while
// the bot plays; the files and the report are made from it, and `--compare` reads it back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tuft {

struct SimulationRecord {
  struct Sample {
    double time = 0;         // seconds of game time since the run's start
    std::int32_t field = 0;  // the stage, from 0
    double balance = 0;
    double moneyPerSecond = 0;  // money earned in the second before `time` (rewards included)
    double cutRate = 0;         // saw cuts in the last second
    std::int32_t globalLevel = 0;
    std::int32_t drones = 0;
  };
  struct Purchase {
    double time = 0;
    std::int32_t field = 0;
    std::string upgrade;     // the upgrade's name
    std::int32_t level = 0;  // after the purchase
    double price = 0;        // money, or the global level for a level-priced upgrade
  };
  struct LevelUp {
    double time = 0;
    std::int32_t field = 0;
    std::int32_t level = 0;  // the level reached
  };
  struct Field {
    std::int32_t field = 0;
    double start = 0;
    std::optional<double> end;  // when it was finished; none when the run ended first
  };

  std::vector<Sample> timeline;
  std::vector<Purchase> purchases;
  std::vector<LevelUp> levels;
  std::vector<Field> fields;
  double endTime = 0;  // game seconds the run lasted

  // Game seconds from the field's start to its first purchase of `upgrade` reaching `level`.
  std::optional<double> TimeToUpgrade(std::int32_t field, const std::string& upgrade,
                                      std::int32_t level) const;
  // The longest span between two purchases of the field (its start counts as the first), and
  // the purchase that ended it; nothing for a field without purchases.
  struct Wait {
    double seconds = 0;
    double endTime = 0;
    std::string upgrade;
  };
  std::optional<Wait> LongestWait(std::int32_t field) const;
  const Field* FindField(std::int32_t field) const;
};

}  // namespace tuft
