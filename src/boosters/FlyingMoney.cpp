/*
 * Runs the flying money as three states: a random pause, a timed flight, and a choice window that
 * stays until it is answered. Update moves between pause and flight by the clock, a tap leads to
 * the window, and either answer pays and returns to the pause. SetState does the entry work of
 * each state, so changes must go through it rather than through the field. The states share
 * startTime, which marks when the current pause or flight began, and currentMoney, the amount on
 * offer.
 */
#include "boosters/FlyingMoney.h"

#include <algorithm>

#include "boosters/MoneyAccount.h"
#include "boosters/RewardCaption.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Animator.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {
float GameTime() { return static_cast<float>(Time::TimeSinceStart()); }
}  // namespace

const char* FlyingMoneyStateName(FlyingMoney::StateType state) {
  switch (state) {
    case FlyingMoney::StateType::Hide: return "Hide";
    case FlyingMoney::StateType::Show: return "Show";
    case FlyingMoney::StateType::ViewWindow: return "ViewWindow";
  }
  return "?";
}

// Copies the designer data only. State, times and subscribed_ start from their defaults, so a
// clone subscribes for itself in Awake. A new designer field must be added to this list or clones
// lose it.
FlyingMoney::FlyingMoney(const FlyingMoney& other)
    : Component(other),
      animator(other.animator),
      calculateSeconds(other.calculateSeconds),
      defaultMoney(other.defaultMoney),
      rewardedMultiplier(other.rewardedMultiplier),
      minTimeDelay(other.minTimeDelay),
      maxTimeDelay(other.maxTimeDelay),
      showTime(other.showTime),
      window(other.window),
      gameController(other.gameController),
      collectLocTerm(other.collectLocTerm),
      simpleButtonTextFormat(other.simpleButtonTextFormat),
      rewardButtonTextFormat(other.rewardButtonTextFormat) {}

// Null when no controller is set or when it is not a MoneyAccount; the callers handle both alike.
MoneyAccount* FlyingMoney::Account() const {
  return dynamic_cast<MoneyAccount*>(gameController.Get());
}

// With 30 seconds and a defaultMoney of 10, an income of 2.5 a second gives 75, while 0.2 a second
// gives 6 and is raised to 10. Without an account the result is defaultMoney.
double FlyingMoney::CalculateMoney() const {
  const MoneyAccount* account = Account();
  const double perSecond = account ? account->MoneyPerSecondDrone() : 0.0;
  return std::max(static_cast<double>(defaultMoney),
                  perSecond * static_cast<double>(calculateSeconds));
}

// ---- Hooks.

void FlyingMoney::Awake() {
  if (SimpleAndRewardWindow* w = window.Get()) {
    w->SimpleClicked.Add(this, &FlyingMoney::OnSimpleClicked);
    w->RewardClicked.Add(this, &FlyingMoney::OnRewardClicked);
    subscribed_ = true;
  }
  // Draws the first pause, so the first flight has to wait as well. Without it, nextDelay would
  // still be -1 and a flight could start on the first Update.
  SetState(StateType::Hide);
}

void FlyingMoney::Update() {
  switch (state) {
    case StateType::Hide:
      if (GameTime() - startTime >= nextDelay) {
        currentMoney = CalculateMoney();
        // With nothing to offer, the state stays Hide and its pause stays over, so every Update
        // tries again and the flight starts as soon as the value is above 0.
        if (currentMoney > 0) SetState(StateType::Show);
      }
      break;
    case StateType::Show:
      if (GameTime() - startTime >= showTime) SetState(StateType::Hide);
      break;
    // No time limit here: the amount stays on offer until the window answers.
    case StateType::ViewWindow: break;
  }
}

void FlyingMoney::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  // Looked up again because the window may have been destroyed before this component.
  if (SimpleAndRewardWindow* w = window.Get()) {
    w->SimpleClicked.Remove(this, &FlyingMoney::OnSimpleClicked);
    w->RewardClicked.Remove(this, &FlyingMoney::OnRewardClicked);
  }
}


// ---- States.

void FlyingMoney::SetState(StateType value) {
  state = value;
  switch (value) {
    case StateType::Hide:
      // A new pause is drawn on each entry and counted from this moment, so the time spent in a
      // flight or in the window does not shorten it.
      nextDelay = Random::Shared().Range(minTimeDelay, maxTimeDelay);
      startTime = GameTime();
      break;
    case StateType::Show:
      if (Animator* a = animator.Get()) a->SetTrigger(kShowTrigger);
      startTime = GameTime();
      break;
    case StateType::ViewWindow:
      if (Animator* a = animator.Get()) a->SetTrigger(kHideTrigger);
      // Worked out afresh, since the income may have changed during the flight, and then left
      // alone until the answer. It must come before OpenWindow, which puts this amount in the
      // captions.
      currentMoney = CalculateMoney();
      OpenWindow();
      break;
  }
}

void FlyingMoney::OpenWindow() {
  SimpleAndRewardWindow* w = window.Get();
  if (!w) return;
  // If there is no translation, the term itself is used as the word.
  const std::string word = Localization::Instance().TranslateOr(collectLocTerm, collectLocTerm);
  const MoneyAccount* account = Account();
  // Without an account the plain number is shown with six decimals, 75 as "75.000000".
  auto amount = [account](double value) {
    return account ? account->AmountText(value) : std::to_string(value);
  };
  // The reward caption uses the same product as OnRewardClicked; change both together, or the
  // window shows a different sum from the one paid. At 75 and a multiplier of 2, the captions
  // offer 75 and 150.
  w->Show("", "", RewardCaption::Build(simpleButtonTextFormat, word, amount(currentMoney)),
          RewardCaption::Build(rewardButtonTextFormat, word,
                               amount(currentMoney * static_cast<double>(rewardedMultiplier))));
}

// ---- Answers.

void FlyingMoney::OnTouch() {
  Haptics::MediumImpact();
  SetState(StateType::ViewWindow);
}

// Pays the amount fixed when the window opened, not a new calculation.
void FlyingMoney::OnSimpleClicked() {
  Pay(currentMoney);
  SetState(StateType::Hide);
}

void FlyingMoney::OnRewardClicked(float /*id*/) {
  Pay(currentMoney * static_cast<double>(rewardedMultiplier));
  SetState(StateType::Hide);
}

// Without an account nothing is paid and nothing is reported; the state still moves on to the next
// pause.
void FlyingMoney::Pay(double amount) {
  if (MoneyAccount* account = Account()) {
    account->MoneyTransaction(MoneyTransactionType::FlyingBusterIncome, amount);
  }
}

// Only designer data is listed; the state, the current amount and the times are left out because
// they belong to the running game.
TUFT_FIELDS(FlyingMoney, Component) {
  fields.Field("animator", &FlyingMoney::animator);
  fields.Field("calculateSeconds", &FlyingMoney::calculateSeconds).Unit("seconds of drone income").Min(0);
  fields.Field("defaultMoney", &FlyingMoney::defaultMoney).Unit("money").Min(0);
  fields.Field("rewardedMultiplier", &FlyingMoney::rewardedMultiplier).Min(0);
  fields.Field("minTimeDelay", &FlyingMoney::minTimeDelay).Unit("seconds of game time").Min(0);
  fields.Field("maxTimeDelay", &FlyingMoney::maxTimeDelay).Unit("seconds of game time").Min(0);
  fields.Field("showTime", &FlyingMoney::showTime).Unit("seconds of game time").Min(0);
  fields.Field("window", &FlyingMoney::window);
  fields.Field("gameController", &FlyingMoney::gameController);
  fields.Field("collectLocTerm", &FlyingMoney::collectLocTerm);
  fields.Field("simpleButtonTextFormat", &FlyingMoney::simpleButtonTextFormat);
  fields.Field("rewardButtonTextFormat", &FlyingMoney::rewardButtonTextFormat);
}

}  // namespace tuft
