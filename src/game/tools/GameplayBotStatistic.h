#pragma once
// The bot's record of a run: one FieldStatistic per field (stage) number, in the order the fields
// were reached. It lives in memory for the run; the simulator writes it out as JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/tools/FieldStatistic.h"

namespace tuft {

class GameplayBotStatistic {
 public:
  std::vector<FieldStatistic> fields;

  // The record of `fieldNumber`, appended with the start `gameTime` (seconds) when missing. The
  // reference stays valid until the next AddField.
  FieldStatistic& AddField(std::int32_t fieldNumber, float gameTime);

  // Every field of every record, texts and spans (as seconds) alike, in a stable order.
  nlohmann::ordered_json ToJson() const;
};

}  // namespace tuft
