#include "game/tools/BotBoosterLinks.h"

#include "boosters/Bonus.h"
#include "boosters/BonusesController.h"
#include "boosters/GrowBuster.h"
#include "engine/core/Find.h"
#include "game/tools/GameplayBot.h"

namespace tuft::BotBoosterLinks {

void Find(GameplayBot& bot) {
  if (!bot.grow) bot.grow = FindObjectOfType<GrowBuster>(true);
  if (!bot.bonusesController) bot.bonusesController = FindObjectOfType<BonusesController>(true);
}

std::vector<std::function<void()>> Subscribe(GameplayBot& bot) {
  std::vector<std::function<void()>> leave;
  if (auto* booster = dynamic_cast<GrowBuster*>(bot.grow.Get())) {
    Ref<GrowBuster> owner(booster);
    const EventToken token =
        booster->stateChanged.Add([owner](GrowBuster&, GrowBuster::StateType state) {
          if (state != GrowBuster::StateType::Show) return;
          if (GrowBuster* shown = owner.Get()) shown->QuietActivateNormal();
        });
    leave.emplace_back([owner, token] {
      if (GrowBuster* b = owner.Get()) b->stateChanged.Remove(token);
    });
  }
  if (auto* drops = dynamic_cast<BonusesController*>(bot.bonusesController.Get())) {
    Ref<BonusesController> owner(drops);
    const EventToken token = drops->BonusSpawned.Add([](Bonus& bonus) { bonus.Activate(); });
    leave.emplace_back([owner, token] {
      if (BonusesController* b = owner.Get()) b->BonusSpawned.Remove(token);
    });
  }
  return leave;
}

}  // namespace tuft::BotBoosterLinks
