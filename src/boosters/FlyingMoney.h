#pragma once
// A pickup that flies across the screen from time to time, worth what the drones earn in
// calculateSeconds (at least defaultMoney). A tap stops the flight and opens its choice window:
// the value at once, or the value times rewardedMultiplier after a rewarded advertisement; the
// value shown is the value paid. The flight is the animator's, started with the trigger "Show"
// and ended with "Hide".
//
// Hooks: Awake subscribes to the window and hides the pickup; Update runs the pause and the
// flight; OnDestroy leaves the window's events. The tap arrives through OnTouch (the pickup's
// button).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Animator;
class MoneyAccount;
class SimpleAndRewardWindow;

class FlyingMoney final : public Component {
  TUFT_COMPONENT(FlyingMoney)
 public:
  enum class StateType : std::int32_t { Hide = 0, Show = 1, ViewWindow = 2 };

  static constexpr const char* kShowTrigger = "Show";
  static constexpr const char* kHideTrigger = "Hide";

  FlyingMoney() { UseFrameHooks(kUpdate); }
  FlyingMoney(const FlyingMoney& other);

  // ---- Designer data, set before the component wakes.
  Ref<Animator> animator;
  float calculateSeconds = 30;   // seconds of drone income the pickup is worth
  float defaultMoney = 0;        // the least it is worth
  float rewardedMultiplier = 2;
  float minTimeDelay = 150;      // seconds of game time between flights, at least
  float maxTimeDelay = 240;      // ... and at most
  float showTime = 8;            // seconds of game time a flight lasts
  Ref<SimpleAndRewardWindow> window;  // a window of its own
  Ref<Component> gameController;      // a component that is a MoneyAccount
  std::string collectLocTerm = "collect";
  std::string simpleButtonTextFormat = "{term}{nl}{0}";
  std::string rewardButtonTextFormat = "{term} x2{nl}{0}";

  StateType State() const { return state; }
  void SetState(StateType value);
  // max(defaultMoney, drone income x calculateSeconds).
  double CalculateMoney() const;
  double CurrentMoney() const { return currentMoney; }
  float NextDelay() const { return nextDelay; }

  // ---- Handlers.
  void OnTouch();
  void OnSimpleClicked();
  void OnRewardClicked(float id);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  MoneyAccount* Account() const;
  void OpenWindow();
  void Pay(double amount);

  StateType state = StateType::Hide;
  float nextDelay = -1;
  float startTime = 0;
  double currentMoney = 0;
  bool subscribed_ = false;
};

const char* FlyingMoneyStateName(FlyingMoney::StateType state);

}  // namespace tuft
