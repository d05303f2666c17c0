/*
 * Builds up a run's record while the game plays, by subscribing to events of the bot and the
 * controller. The constructor opens the first field and adds the handlers; from then on purchases,
 * levels and field changes are appended as they are reported, while money gathers in earned_ until
 * Sample moves it into a timeline row. The caller drives the rest: Sample at regular intervals and
 * Finish once at the end, as endTime stays 0 until then. The handlers capture `this`, so the
 * destructor has to remove them.
 */
#include "game/tools/SimulationRecorder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "field/DronesContainer.h"
#include "field/GrassField.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/tools/GameplayBot.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace tuft {

SimulationRecorder::SimulationRecorder(GameplayBot& bot, GameController& controller)
    : bot_(&bot), controller_(&controller) {
  // The list holds an entry from here on, which CurrentField and the handlers rely on when they
  // call back().
  record_.fields.push_back({GameController::CurrentStage(), 0, std::nullopt});
  // The bot reports a new field's purchase before the field starts: it counts to the old one.
  const EventToken bought = bot.Purchased.Add([this](const BotPurchase& purchase) {
    record_.purchases.push_back({purchase.gameTime, CurrentField(),
                                 std::string(UpgradeTypeName(purchase.upgrade)), purchase.level,
                                 purchase.price});
  });
  const EventToken levelled = bot.LevelCollected.Add([this](std::int32_t level, double time) {
    record_.levels.push_back({time, CurrentField(), level});
  });
  const EventToken started = bot.FieldStarted.Add([this](std::int32_t field, double time) {
    // The old field ends at the very moment the new one starts, so the spans join without a gap.
    record_.fields.back().end = time;
    ++fieldsFinished_;
    record_.fields.push_back({field, time, std::nullopt});
  });
  const EventToken money =
      controller.MoneyTransactionApply.Add([this](MoneyTransactionType type, double amount) {
        // Spending is left out, so the sum is income and not the change in balance.
        if (type != MoneyTransactionType::UpgradeExpense && amount > 0) earned_ += amount;
      });
  unsubscribe_.emplace_back([this, bought, levelled, started] {
    // The bot or the controller may be gone before the recorder, hence the check through the Ref.
    if (GameplayBot* b = bot_.Get()) {
      b->Purchased.Remove(bought);
      b->LevelCollected.Remove(levelled);
      b->FieldStarted.Remove(started);
    }
  });
  unsubscribe_.emplace_back([this, money] {
    if (GameController* c = controller_.Get()) c->MoneyTransactionApply.Remove(money);
  });
}

SimulationRecorder::~SimulationRecorder() {
  for (auto& leave : unsubscribe_) leave();
}

std::int32_t SimulationRecorder::CurrentField() const { return record_.fields.back().field; }

void SimulationRecorder::Sample(double gameTime) {
  SimulationRecord::Sample row;
  row.time = gameTime;
  row.field = CurrentField();
  // The sum is not divided by the time passed, so it is a rate per second only if the calls come
  // one game second apart.
  row.moneyPerSecond = earned_;
  earned_ = 0;
  // Parts of the game that are missing at this moment leave their columns at 0; the row is written
  // all the same.
  if (GameController* controller = controller_.Get()) {
    if (CurrencyManager* money = controller->money.Get()) row.balance = money->CurrentValue();
    if (GrassField* field = controller->field.Get()) row.cutRate = field->CutsFromDronesPerSecond();
    if (LevelController* level = controller->level.Get()) row.globalLevel = level->CurrentLevel();
    if (DronesContainer* drones = controller->dronesContainer.Get()) {
      row.drones = static_cast<std::int32_t>(drones->Drones().size());
    }
  }
  record_.timeline.push_back(row);
}

bool SimulationRecorder::LastFieldDone() const {
  const GameplayBot* bot = bot_.Get();
  const UpgradePanel* panel = bot ? bot->panel.Get() : nullptr;
  if (!panel) return false;
  for (const Ref<UpgradeButton>& ref : panel->Buttons()) {
    const UpgradeButton* button = ref.Get();
    if (!button || !button->gameObject().ActiveInHierarchy()) continue;
    if (button->type == UpgradeType::Restart || !button->UpgradeData()) continue;
    const auto& avoid = bot->avoidUpgrade;
    // Upgrades the bot is told to avoid stay unbought, so waiting for them would keep the field
    // open for good.
    if (std::find(avoid.begin(), avoid.end(), button->type) != avoid.end()) continue;
    // Levels count from 0: with a MaxLevel of 10, a button at 9 is done and one at 8 is not.
    if (button->CurrentLevel() < button->UpgradeData()->MaxLevel() - 1) return false;
  }
  return true;
}

void SimulationRecorder::Finish(double gameTime, bool fieldFinished) {
  // An unfinished field keeps an empty end, which readers of the record replace with endTime.
  if (fieldFinished) {
    record_.fields.back().end = gameTime;
    ++fieldsFinished_;
  }
  record_.endTime = gameTime;
}

}  // namespace tuft
