/*
 * Turns an absence into an amount of money and offers it in a window with a plain and an
 * advertised button. CalculateOfflineIncome stores the amount and marks it as pending, ShowWindow
 * writes the captions from it, and a click sends it out through OfflineIncomeAccrued and clears
 * the mark. Nothing is booked here: the listeners of that event do it. The window must be set
 * before Awake, which is where the clicks are connected.
 */
#include "game/OfflineIncomeController.h"

#include <algorithm>

#include "boosters/RewardCaption.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Fields.h"
#include "engine/text/Localization.h"
#include "engine/time/Clock.h"
#include "game/DurationText.h"
#include "ui/AbbrevationUtility.h"

namespace tuft {

namespace {

// Gives an empty text instead of a fallback, so that callers can tell that a term has no
// translation.
std::string TranslationOrEmpty(const std::string& term) {
  std::string text;
  if (!term.empty() && Localization::Instance().TryGetTranslation(term, text)) return text;
  return {};
}

}  // namespace

// A member left out of this list starts at its default in the clone, so a new setting has to be
// added here. The offer, the tokens and the subscribed window are left out on purpose: a clone
// subscribes in its own Awake.
OfflineIncomeController::OfflineIncomeController(const OfflineIncomeController& other)
    : Component(other),
      offlineWindow(other.offlineWindow),
      rewardedOfflineIncomeMultiplier(other.rewardedOfflineIncomeMultiplier),
      minTimeForOfflineIncome(other.minTimeForOfflineIncome),
      maxTimeForOfflineIncome(other.maxTimeForOfflineIncome),
      collectFormat(other.collectFormat),
      simpleButtonFormat(other.simpleButtonFormat),
      rewardButtonFormat(other.rewardButtonFormat),
      windowLabelTerm(other.windowLabelTerm),
      awayTextTerm(other.awayTextTerm),
      cappedAwayTextTerm(other.cappedAwayTextTerm) {}

OfflineIncomeController::~OfflineIncomeController() { Unsubscribe(); }

void OfflineIncomeController::Awake() {
  if (SimpleAndRewardWindow* window = offlineWindow.Get()) {
    simpleToken = window->SimpleClicked.Add([this] { OnSimpleClick(); });
    rewardToken = window->RewardClicked.Add([this](float id) { OnRewardClick(id); });
    // Remembers the window that holds the handlers, since `offlineWindow` is a public field and
    // may point elsewhere by the time they are removed.
    subscribedWindow = window;
  }
}

void OfflineIncomeController::OnDestroy() { Unsubscribe(); }

// The handlers capture `this`, so they must be gone before the controller is. Both OnDestroy and
// the destructor call this; the Reset at the end makes the second call do nothing.
void OfflineIncomeController::Unsubscribe() {
  if (SimpleAndRewardWindow* window = subscribedWindow.Get()) {
    window->SimpleClicked.Remove(simpleToken);
    window->RewardClicked.Remove(rewardToken);
  }
  subscribedWindow.Reset();
}

void OfflineIncomeController::CalculateOfflineIncome(double defaultIncome, double incomePercent,
                                                     DateTime lastSession) {
  // A session in the future (the clock was moved back) gives a negative span, which the minimum
  // of 0 or more refuses.
  const auto seconds = static_cast<float>((Clock::Now() - lastSession).TotalSeconds());
  // An absence exactly as long as the minimum is paid. A shorter one returns before any field is
  // written, so an earlier uncollected offer stays as it was.
  if (minTimeForOfflineIncome > seconds) return;
  // With a minimum of 60, a maximum of 7200, an income of 5 and a share of 0.5, an absence of
  // 10000 seconds pays for 7200 and gives 18000. A maximum of 0 gives 0, which ShowWindow does not
  // offer.
  const float paidSeconds = std::min(seconds, maxTimeForOfflineIncome);
  currentOfflineIncome = static_cast<double>(paidSeconds) * defaultIncome * incomePercent;
  isOfflineIncomeCalculated = true;
  currentAwaySeconds = seconds;
  currentPaidSeconds = paidSeconds;
}

void OfflineIncomeController::CalculateOfflineIncome(double defaultIncome, DateTime lastSession) {
  CalculateOfflineIncome(defaultIncome, 1, lastSession);
}

void OfflineIncomeController::ShowWindow() {
  // Written as a negated comparison so that NaN is refused as well.
  if (!isOfflineIncomeCalculated || !(currentOfflineIncome > 0)) return;
  SimpleAndRewardWindow* window = offlineWindow.Get();
  if (!window) return;
  const std::string word = Localization::Instance().Translate(collectFormat);
  const auto multiplier = static_cast<double>(rewardedOfflineIncomeMultiplier);
  // The advertised caption gets the amount already multiplied as {0} and the multiplier as {1}:
  // for 18000 and 2 it shows the short form of 36000.
  window->Show(
      AwayText(), RewardCaption::ReplaceTerm(TranslationOrEmpty(windowLabelTerm), ""),
      RewardCaption::Build(simpleButtonFormat, word,
                           AbbrevationUtility::AbbreviateNumber(currentOfflineIncome)),
      RewardCaption::Build(rewardButtonFormat, word,
                           AbbrevationUtility::AbbreviateNumber(currentOfflineIncome * multiplier),
                           rewardedOfflineIncomeMultiplier));
}

std::string OfflineIncomeController::AwayText() const {
  // The two differ only when the maximum cut the absence.
  const bool capped = currentPaidSeconds < currentAwaySeconds;
  const std::string format = TranslationOrEmpty(capped ? cappedAwayTextTerm : awayTextTerm);
  if (format.empty()) return {};
  return RewardCaption::Build(format, "", DurationText::Format(currentAwaySeconds),
                              DurationText::Format(currentPaidSeconds));
}

void OfflineIncomeController::OnSimpleClick() {
  OfflineIncomeAccrued.Invoke(currentOfflineIncome);
  // Ends the offer: ShowWindow shows nothing until the next computation. The amount itself stays
  // readable through CurrentOfflineIncome.
  isOfflineIncomeCalculated = false;
}

void OfflineIncomeController::OnRewardClick(float /*adId*/) {
  OfflineIncomeAccrued.Invoke(currentOfflineIncome *
                              static_cast<double>(rewardedOfflineIncomeMultiplier));
  isOfflineIncomeCalculated = false;
}

TUFT_FIELDS(OfflineIncomeController, Component) {
  fields.Field("offlineWindow", &OfflineIncomeController::offlineWindow);
  fields.Field("rewardedOfflineIncomeMultiplier", &OfflineIncomeController::rewardedOfflineIncomeMultiplier).Min(0);
  // CalculateOfflineIncome relies on a minimum that is not negative to turn down a session in the
  // future.
  fields.Field("minTimeForOfflineIncome", &OfflineIncomeController::minTimeForOfflineIncome).Unit("seconds").Min(0);
  fields.Field("maxTimeForOfflineIncome", &OfflineIncomeController::maxTimeForOfflineIncome).Unit("seconds").Min(0);
  fields.Field("collectFormat", &OfflineIncomeController::collectFormat);
  fields.Field("simpleButtonFormat", &OfflineIncomeController::simpleButtonFormat);
  fields.Field("rewardButtonFormat", &OfflineIncomeController::rewardButtonFormat);
}

}  // namespace tuft
