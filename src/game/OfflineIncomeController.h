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
  // The window's title and body, as localisation terms ("{nl}" is a line break): {0} of the body
  // is the time away; the capped body, used when the maximum cut it, has {1} for the part that
  // was paid. A term without a translation leaves the window's own text.
  std::string windowLabelTerm = "offline_window_title";
  std::string awayTextTerm = "offline_window_away";
  std::string cappedAwayTextTerm = "offline_window_away_capped";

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

  std::string AwayText() const;

  double currentOfflineIncome = 0;
  bool isOfflineIncomeCalculated = false;
  // The absence behind the offer, and the part of it that was paid.
  float currentAwaySeconds = 0;
  float currentPaidSeconds = 0;
  Ref<SimpleAndRewardWindow> subscribedWindow;
  EventToken simpleToken = 0, rewardToken = 0;
};

}  // namespace tuft
