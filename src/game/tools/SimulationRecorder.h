#pragma once
// Fills a SimulationRecord from a running game: it listens to the bot's purchases, level-ups and
// new fields and to the game controller's money, and takes one timeline sample whenever the
// caller says a second of game time has passed.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/tools/SimulationRecord.h"

namespace tuft {

class GameController;
class GameplayBot;

class SimulationRecorder {
 public:
  SimulationRecorder(GameplayBot& bot, GameController& controller);
  ~SimulationRecorder();
  SimulationRecorder(const SimulationRecorder&) = delete;
  SimulationRecorder& operator=(const SimulationRecorder&) = delete;

  // One timeline row at `gameTime`, with the money earned since the last row.
  void Sample(double gameTime);
  // The last field is finished when every upgrade the bot may buy and sees is at its last
  // level (a new field no longer exists to buy).
  bool LastFieldDone() const;
  // Fields finished so far.
  std::int32_t FieldsFinished() const { return fieldsFinished_; }
  std::int32_t CurrentField() const;
  // Closes the current field at `gameTime` (finished or not) and the run's end.
  void Finish(double gameTime, bool fieldFinished);

  const SimulationRecord& Record() const { return record_; }

 private:
  Ref<GameplayBot> bot_;
  Ref<GameController> controller_;
  SimulationRecord record_;
  double earned_ = 0;
  std::int32_t fieldsFinished_ = 0;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace tuft
