/*
 * Connects the gameplay bot to the boosters that are present in the build, so that it uses them by
 * itself. Find fills the bot's references and must run before Subscribe, which adds handlers only
 * for references that are set. Subscribe returns the functions that remove those handlers again.
 */
#include "game/tools/BotBoosterLinks.h"

#include "engine/core/Find.h"
#include "game/tools/GameplayBot.h"

#if __has_include("boosters/GrowBuster.h")
#include "boosters/GrowBuster.h"
// Defined only when the header exists, so the code below also compiles without this booster.
#define TUFT_BOT_HAS_GROW 1
#endif
#if __has_include("boosters/BonusesController.h")
#include "boosters/Bonus.h"
#include "boosters/BonusesController.h"
#define TUFT_BOT_HAS_BONUSES 1
#endif

namespace tuft::BotBoosterLinks {
namespace {

#ifdef TUFT_BOT_HAS_BONUSES
// The event may hand the bonus over by reference or by pointer.
template <class B>
void ActivateBonus(B& bonus) {
  bonus.Activate();
}
// For a pointer both templates match, and this one is chosen as the more specialised.
template <class B>
void ActivateBonus(B* bonus) {
  if (bonus) bonus->Activate();
}
#endif

}  // namespace

void Find(GameplayBot& bot) {
#ifdef TUFT_BOT_HAS_GROW
  // A reference that is already set is kept, so calling Find again is harmless.
  if (!bot.grow) bot.grow = FindObjectOfType<GrowBuster>(true);
#endif
#ifdef TUFT_BOT_HAS_BONUSES
  if (!bot.bonusesController) bot.bonusesController = FindObjectOfType<BonusesController>(true);
#endif
  (void)bot;
}

std::vector<std::function<void()>> Subscribe(GameplayBot& bot) {
  std::vector<std::function<void()>> leave;
#ifdef TUFT_BOT_HAS_GROW
  if (auto* booster = dynamic_cast<GrowBuster*>(bot.grow.Get())) {
    // The lambdas hold a Ref and ask it each time, as the booster may be gone when they run.
    Ref<GrowBuster> owner(booster);
    const EventToken token = booster->stateChanged.Add([owner](auto&&, auto state) {
      if (state != GrowBuster::StateType::Show) return;
      if (GrowBuster* shown = owner.Get()) shown->QuietActivateNormal();
    });
    leave.emplace_back([owner, token] {
      if (GrowBuster* b = owner.Get()) b->stateChanged.Remove(token);
    });
  }
#endif
#ifdef TUFT_BOT_HAS_BONUSES
  if (auto* drops = dynamic_cast<BonusesController*>(bot.bonusesController.Get())) {
    Ref<BonusesController> owner(drops);
    const EventToken token = drops->BonusSpawned.Add([](auto&& bonus) { ActivateBonus(bonus); });
    leave.emplace_back([owner, token] {
      if (BonusesController* b = owner.Get()) b->BonusSpawned.Remove(token);
    });
  }
#endif
  (void)bot;
  // The caller has to run each function to unsubscribe; the list is empty when no booster was
  // connected.
  return leave;
}

}  // namespace tuft::BotBoosterLinks
