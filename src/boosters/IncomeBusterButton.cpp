/*
 * Offers a rewarded video, and when it closes runs an income multiplier for a fixed time. Update
 * switches between Show and Hide as an advertisement becomes ready or not; Active() stores the
 * start and enters Timer, and End clears it and returns to Show. A held start time takes
 * precedence over the advertisement's availability. The countdown text function here also serves
 * the grow booster.
 */
#include "boosters/IncomeBusterButton.h"

#include <algorithm>
#include <cstdio>

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Animator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Ad.h"

namespace tuft {
namespace {

void Play(SoundType type) {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(type);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

std::string MinutesSecondsText(TimeSpan span) {
  // A negative span counts as zero and shows "00:00".
  const std::int64_t ticks = std::max<std::int64_t>(span.Ticks(), 0);
  // Whole hours drop out through the remainder: 3725 s is 62 minutes and 5 seconds, and 62 % 60
  // leaves "02:05". Both parts stay below 60, so the text always fits the buffer.
  const std::int64_t minutes = ticks / TimeSpan::kTicksPerMinute % 60;
  const std::int64_t seconds = ticks / TimeSpan::kTicksPerSecond % 60;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes),
                static_cast<int>(seconds));
  return text;
}

// Copies designer data only; the copy holds no start time and no subscriptions until its own
// Awake.
IncomeBusterButton::IncomeBusterButton(const IncomeBusterButton& other)
    : Component(other),
      button(other.button),
      timer(other.timer),
      disableParent(other.disableParent),
      enableParent(other.enableParent),
      busterTime(other.busterTime),
      busterMultiplier(other.busterMultiplier),
      saveKey(other.saveKey),
      animator(other.animator) {}

bool IncomeBusterButton::IsActive() const { return HasStartTime() || PlayerPrefs::HasKey(saveKey); }

double IncomeBusterButton::Multiplier() const {
  // The rate falls back to 1 when End has cleared both start and key, which happens in the Update
  // that finds the time used up.
  return IsActive() ? static_cast<double>(busterMultiplier) : 1.0;
}

void IncomeBusterButton::SetState(StateType value) {
  // Has no entry effects beyond the animator, so callers switch the faces themselves with
  // ShowFaces.
  state = value;
  if (Animator* a = animator.Get()) a->SetBool(kShowParameter, value != StateType::Hide);
}

// ---- Hooks.

void IncomeBusterButton::Awake() {
  Ad::GameTimeChanged.Add(this, &IncomeBusterButton::OnGameTimeChanged);
  Ad::RewardedLoaded.Add(this, &IncomeBusterButton::OnRewardedLoaded);
  subscribed_ = true;
  if (Button* b = button.Get()) b->onClick.Add(this, &IncomeBusterButton::OnButtonClick);

  if (IsActive()) {
    DateTime saved;
    const std::string text = PlayerPrefs::GetString(saveKey, "");
    if (Culture::Current().TryParseDateTime(text, saved)) {
      // If the time ran out while the app was closed, the first Update finds the fraction at 1 and
      // calls End.
      startTime = saved.WithKind(DateTimeKind::Local);
      SetState(StateType::Timer);
    }
  }
  ShowFaces(IsActive());
}

void IncomeBusterButton::Update() {
  if (state != StateType::Timer) {
    // A held start must be counted down whatever the state says, so this test comes before the
    // advertisement is looked at.
    if (HasStartTime()) {
      SetState(StateType::Timer);
    } else {
      if (state == StateType::Hide && Ad::IsRewardedLoaded()) {
        SetState(StateType::Show);
      } else if (state == StateType::Show && !Ad::IsRewardedLoaded()) {
        SetState(StateType::Hide);
      }
      return;
    }
  }
  UpdateTimer();
}

void IncomeBusterButton::OnDestroy() {
  // Stands before the subscribed_ test because this subscription has its own flag,
  // waitingForVideo_.
  LeaveRewardedClosed();
  if (!subscribed_) return;
  if (Button* b = button.Get()) b->onClick.Remove(this, &IncomeBusterButton::OnButtonClick);
  Ad::GameTimeChanged.Remove(this, &IncomeBusterButton::OnGameTimeChanged);
  Ad::RewardedLoaded.Remove(this, &IncomeBusterButton::OnRewardedLoaded);
  subscribed_ = false;
}

// ---- Countdown.

void IncomeBusterButton::UpdateTimer() {
  if (!HasStartTime()) return;
  const double elapsed = (Clock::Now() - startTime).TotalSeconds();
  // With busterTime 300 and 75 s elapsed the fraction is 0.25, so 225 s remain and the label shows
  // "03:45".
  const auto f = static_cast<float>(std::min(elapsed / static_cast<double>(busterTime), 1.0));
  if (f < 1) {
    if (Text* label = timer.Get()) {
      const float remaining = (1 - f) * busterTime;
      label->SetText(MinutesSecondsText(TimeSpan::FromSeconds(remaining)));
    }
    return;
  }
  End();
}

void IncomeBusterButton::End() {
  ShowFaces(false);
  Play(SoundType::IncomeBusterDeactive);
  // Both the start and the key must go, or IsActive would stay true and block the next press.
  startTime = DateTime();
  PlayerPrefs::DeleteKey(saveKey);
  PlayerPrefs::Save();
  // Show is only provisional: the next Update changes it to Hide if no advertisement is loaded.
  SetState(StateType::Show);
}

// ---- Activation.

void IncomeBusterButton::OnButtonClick() {
  // A second press while the first video is pending would ask for another and start twice.
  if (IsActive() || state != StateType::Show || waitingForVideo_) return;
  Haptics::MediumImpact();
  waitingForVideo_ = true;
  // Joined only for the video requested here, so that another feature's video does not start this
  // booster, and joined before the request so that its closing cannot be missed.
  Ad::RewardedClosed.Add(this, &IncomeBusterButton::OnVideoRewarded);
  Ad::ShowRewardedVideo();
}

void IncomeBusterButton::OnVideoRewarded(bool /*rewarded*/, float id) {
  // Left first, so the next video to close does not start the booster again.
  LeaveRewardedClosed();
  // Lets OnGameTimeChanged recognise and skip the pause caused by this video.
  activateID = id;
  Active();
}

void IncomeBusterButton::Active() {
  ShowFaces(true);
  Play(SoundType::IncomeBusterActive);
  startTime = Clock::Now();
  SaveStartTime();
  SetState(StateType::Timer);
}

void IncomeBusterButton::OnGameTimeChanged(TimeSpan span, float id) {
  if (!HasStartTime() || activateID == id) return;
  // A 30 s pause moves the start 30 s later, so the elapsed time does not grow by it; the new
  // start is saved for a restart.
  startTime = startTime + span;
  SaveStartTime();
}

void IncomeBusterButton::OnRewardedLoaded() {
  // Timer is left alone, so an advertisement that loads during the countdown does not interrupt
  // it.
  if (state == StateType::Hide) SetState(StateType::Show);
}

// ---- Helpers.

void IncomeBusterButton::SaveStartTime() const {
  // Awake parses this with the current culture as well, so both sides must keep the same format.
  PlayerPrefs::SetString(saveKey, Culture::Current().FormatGeneral(startTime));
  PlayerPrefs::Save();
}

void IncomeBusterButton::ShowFaces(bool active) const {
  SetShown(disableParent, !active);
  SetShown(enableParent, active);
}

void IncomeBusterButton::LeaveRewardedClosed() {
  // The flag is true exactly while the handler is joined, which makes a second call harmless.
  if (!waitingForVideo_) return;
  waitingForVideo_ = false;
  Ad::RewardedClosed.Remove(this, &IncomeBusterButton::OnVideoRewarded);
}

// Lists the same designer fields as the copy constructor; a new one belongs in both.
TUFT_FIELDS(IncomeBusterButton, Component) {
  fields.Field("button", &IncomeBusterButton::button);
  fields.Field("timer", &IncomeBusterButton::timer);
  fields.Field("disableParent", &IncomeBusterButton::disableParent);
  fields.Field("enableParent", &IncomeBusterButton::enableParent);
  fields.Field("busterTime", &IncomeBusterButton::busterTime).Unit("seconds of wall-clock time").Min(0);
  fields.Field("busterMultiplier", &IncomeBusterButton::busterMultiplier).Min(0);
  fields.Field("saveKey", &IncomeBusterButton::saveKey);
  fields.Field("animator", &IncomeBusterButton::animator);
}

}  // namespace tuft
