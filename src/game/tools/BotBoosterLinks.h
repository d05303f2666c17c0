#pragma once
// The bot's links to the grow booster and the bonus drops. Those parts of the game join the build
// on their own schedule; this file finds them in the scene when the build has them and is empty
// of effect when it does not, so the bot never needs to change when they land.
#include <functional>
#include <vector>

namespace tuft {

class GameplayBot;

namespace BotBoosterLinks {

// Sets the bot's `grow` and `bonusesController` to the scene's booster and bonus drops, where
// the game has them and the bot has none set.
void Find(GameplayBot& bot);
// Takes the booster each time it shows and sets off each bonus as it drops; returns what leaves
// those events again.
std::vector<std::function<void()>> Subscribe(GameplayBot& bot);

}  // namespace BotBoosterLinks
}  // namespace tuft
