#pragma once
// The bot's links to the grow booster and the bonus drops: it takes the booster as soon as it
// shows and sets off every bonus as it drops.
#include <functional>
#include <vector>

namespace tuft {

class GameplayBot;

namespace BotBoosterLinks {

// Sets the bot's `grow` and `bonusesController` to the scene's booster and bonus drops where the
// bot has none set.
void Find(GameplayBot& bot);
// Takes the booster each time it shows and sets off each bonus as it drops; returns what leaves
// those events again.
std::vector<std::function<void()>> Subscribe(GameplayBot& bot);

}  // namespace BotBoosterLinks
}  // namespace tuft
