#pragma once
// Money for the time away: the rate recorded when the app left the foreground times the absence
// (capped at maxTimeForOfflineIncome, nothing below minTimeForOfflineIncome) times the share,
// offered in the choice window; the advertised choice multiplies it. The offer lives in memory
// only and a new computation replaces an uncollected one. Awake connects the window's answers.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

namespace tuft {

class SimpleAndRewardWindow;

class OfflineIncomeController : public Component {
  TUFT_COMPONENT(OfflineIncomeController)
 public:
  OfflineIncomeController() { UseFrameHooks(0); }
  // Settings are copied; the clone has no offer and no handlers.
  OfflineIncomeController(const OfflineIncomeController& other);
  ~OfflineIncomeController() override;

  Event<double> OfflineIncomeAccrued;  // the amount to book

  Ref<SimpleAndRewardWindow> offlineWindow;
  float rewardedOfflineIncomeMultiplier = 2;
  float minTimeForOfflineIncome = 0;  // seconds
  float maxTimeForOfflineIncome = 0;  // seconds
  std::string collectFormat = "collect";
  std::string simpleButtonFormat = "{term} {0}";
  std::string rewardButtonFormat = "{term} x{1:0} {0}";

  // defaultIncome in money per second, incomePercent a fraction; lastSession local time.
  void CalculateOfflineIncome(double defaultIncome, double incomePercent, DateTime lastSession);
  void CalculateOfflineIncome(double defaultIncome, DateTime lastSession);
  // Offers a pending amount above 0 in the window.
  void ShowWindow();

  double CurrentOfflineIncome() const { return currentOfflineIncome; }
  bool IsOfflineIncomeCalculated() const { return isOfflineIncomeCalculated; }

  void OnSimpleClick();
  void OnRewardClick(float adId);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  double currentOfflineIncome = 0;
  bool isOfflineIncomeCalculated = false;
  Ref<SimpleAndRewardWindow> subscribedWindow;
  EventToken simpleToken = 0, rewardToken = 0;
};

}  // namespace tuft
