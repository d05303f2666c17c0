#pragma once
// The balancing tools' objects, added to the scene "Game" only when the command line asks for
// them (`--bot`, `simulate`, `--speed-statistics`), after every other part: the bot "GameplayBot"
// linked to the game controller, the upgrade panel, the field and the global level, with its
// record and, on a canvas of its own above the game ("Bot Canvas"), the charts and the time
// label; and the speed sweep "StaticticController" linked to the field and the drones.
namespace tuft {

class GameplayBot;
class Scene;
class StaticticController;
struct GameplayBotSettings;
struct SpeedStatisticSettings;

class BotSceneBuilder {
 public:
  static constexpr const char* kBotName = "GameplayBot";
  static constexpr const char* kCanvasName = "Bot Canvas";
  static constexpr const char* kStatisticName = "StaticticController";

  static GameplayBot* BuildBot(Scene& scene, const GameplayBotSettings& settings);
  static StaticticController* BuildSpeedStatistic(Scene& scene,
                                                  const SpeedStatisticSettings& settings);
};

}  // namespace tuft
