/*
 * Runs the booster as a state machine: Hide waits a random delay, Show offers the button for a
 * limited time, Active counts the granted time down, and Deactive clears up and passes straight on
 * to Hide. Update polls the current state, while changes go through SetState, which raises
 * stateChanged and then runs the entry effects. An activation sets the start time, duration and
 * multiplier before it enters Active, because that entry writes them to the store. Start reads
 * them back, so the saved keys and the fields must change together.
 */
#include "boosters/GrowBuster.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundsController.h"
#include "boosters/IncomeBusterButton.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Ad.h"

namespace tuft {
namespace {

SoundsController* Sounds() { return SoundsController::Instance(); }

// Times the Hide and Show phases only; the Active phase is measured with Clock::Now(), so that it
// can go on across a restart.
float GameTime() { return static_cast<float>(Time::TimeSinceStart()); }

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// A value outside the enum falls through the switch and gives "?".
const char* GrowBusterStateName(GrowBuster::StateType state) {
  switch (state) {
    case GrowBuster::StateType::Hide: return "Hide";
    case GrowBuster::StateType::Show: return "Show";
    case GrowBuster::StateType::Active: return "Active";
    case GrowBuster::StateType::Deactive: return "Deactive";
  }
  return "?";
}

// Copies the designer data only. Start time, state, multiplier and subscribed_ keep their initial
// values and the two events start without listeners, so a copy has to run its own Start. A new
// designer field must be added here and in the field table at the end.
GrowBuster::GrowBuster(const GrowBuster& other)
    : Component(other),
      rect(other.rect),
      button(other.button),
      viewProgressMask(other.viewProgressMask),
      minDelay(other.minDelay),
      maxDelay(other.maxDelay),
      showTime(other.showTime),
      useMultiplier(other.useMultiplier),
      defaultMultiplier(other.defaultMultiplier),
      normalMultiplier(other.normalMultiplier),
      rewardMultiplier(other.rewardMultiplier),
      normalTimeAction(other.normalTimeAction),
      rewardTimeAction(other.rewardTimeAction),
      saveKey(other.saveKey),
      text(other.text),
      icon(other.icon),
      timer(other.timer),
      xHide(other.xHide),
      xShow(other.xShow),
      rain(other.rain),
      window(other.window) {}

bool GrowBuster::IsActive() const { return HasStartTime() || PlayerPrefs::HasKey(saveKey); }

// With a duration of 60 s and a quarter of it used, this gives (1 - 0.25) * 60 = 45.
double GrowBuster::RemainingSeconds() const {
  if (state != StateType::Active || !HasStartTime()) return 0;
  return static_cast<double>((1 - UsedFraction()) * currentTimeAction);
}

// ---- Hooks.

void GrowBuster::Start() {
  // Set directly, so busterChanged is not raised for the default at start.
  currentMultiplier_ = defaultMultiplier;
  Ad::GameTimeChanged.Add(this, &GrowBuster::OnGameTimeChanged);
  if (Button* b = button.Get()) b->onClick.Add(this, &GrowBuster::OnButtonClick);
  if (SimpleAndRewardWindow* w = window.Get()) {
    w->SimpleClicked.Add(this, &GrowBuster::OnWindowSimpleButton);
    w->RewardClicked.Add(this, &GrowBuster::OnWindowRewardButton);
  }
  subscribed_ = true;

  // Entering Hide first draws a delay and places the button, so the early returns below leave a
  // working idle state.
  SetState(StateType::Hide);
  if (!IsActive()) return;
  const std::string saved = PlayerPrefs::GetString(saveKey, "");
  DateTime parsed;
  if (!Culture::Current().TryParseDateTime(saved, parsed)) {
    // The key stays (nothing stored is thrown away), so the button ignores taps until it goes.
    Log::Error("[GrowBuster - Start] The saved start \"" + saved + "\" under \"" + saveKey +
               "\" is no date and time; the booster stays hidden.");
    return;
  }
  startTime = parsed.WithKind(DateTimeKind::Local);
  // Must come before Active is entered: that entry saves the grant again and would otherwise
  // overwrite the stored one with a duration of 0 and the default multiplier.
  RestoreGrant();
  SetState(StateType::Active);
}

// The start alone would leave a restored booster without its duration (it would end at once)
// and the blades at their plain speed while the rain falls, so the grant is kept beside it.
void GrowBuster::RestoreGrant() {
  const std::string durationKey = saveKey + kDurationSuffix;
  const std::string multiplierKey = saveKey + kMultiplierSuffix;
  // Without both keys the duration stays 0. The first Update then ends the booster, unless
  // useMultiplier is set, where entering Active supplies normalTimeAction.
  if (!PlayerPrefs::HasKey(durationKey) || !PlayerPrefs::HasKey(multiplierKey)) return;
  const std::int32_t milliseconds = PlayerPrefs::GetInt(durationKey, 0);
  const std::int32_t thousandths = PlayerPrefs::GetInt(multiplierKey, 0);
  if (milliseconds <= 0 || thousandths <= 0) {
    Log::Error("[GrowBuster - Start] The saved duration or multiplier under \"" + durationKey +
               "\" / \"" + multiplierKey + "\" is not positive; the booster ends now.");
    return;
  }
  // Undoes the scaling of SaveGrant: 90000 becomes 90 s, and 2000 below becomes a multiplier of 2.
  currentTimeAction = static_cast<float>(milliseconds) / 1000.0f;
  RaiseMultiplier(static_cast<float>(thousandths) / 1000.0f);
}

void GrowBuster::Update() {
  switch (state) {
    case StateType::Hide:
      // If Hide was entered at 1000 s and the drawn delay is 150 s, the button shows in the first
      // frame at or after 1150 s.
      if (GameTime() - lastShowTime >= nextShowDelay) SetState(StateType::Show);
      break;
    case StateType::Show: UpdateShow(); break;
    case StateType::Active: UpdateActive(); break;
    // Nothing to poll: entering Deactive already moves on to Hide before SetState returns.
    case StateType::Deactive: break;
  }
}

void GrowBuster::OnDestroy() {
  // Leaves at once if Start never ran or the events were already left.
  if (!subscribed_) return;
  subscribed_ = false;
  Ad::GameTimeChanged.Remove(this, &GrowBuster::OnGameTimeChanged);
  if (Button* b = button.Get()) b->onClick.Remove(this, &GrowBuster::OnButtonClick);
  if (SimpleAndRewardWindow* w = window.Get()) {
    w->SimpleClicked.Remove(this, &GrowBuster::OnWindowSimpleButton);
    w->RewardClicked.Remove(this, &GrowBuster::OnWindowRewardButton);
  }
}


// ---- States.

void GrowBuster::SetState(StateType value) {
  // Listeners run before the entry effects, so on Active the new start is not saved yet, and on
  // Deactive the old start can still be read. The call nests for Deactive, whose entry calls
  // SetState(Hide), so listeners hear both changes in that order.
  state = value;
  stateChanged.Invoke(*this, value);
  EnterState();
}

void GrowBuster::EnterState() {
  switch (state) {
    case StateType::Hide:
      lastShowTime = GameTime();
      nextShowDelay = Random::Shared().Range(minDelay, maxDelay);
      SetButtonX(xHide);
      SetCountdownShown(false);
      break;
    case StateType::Show:
      starShowTime = GameTime();
      SetButtonX(xShow);
      break;
    case StateType::Active:
      // Needed although Show does the same, because a restored or quietly started booster can come
      // here directly from Hide.
      SetButtonX(xShow);
      // With useMultiplier both choices last normalTimeAction and differ only in multiplier.
      // Otherwise the activating method has already set the duration.
      if (useMultiplier) currentTimeAction = normalTimeAction;
      // Goes before SaveStartTime, whose flush also writes out these two values.
      SaveGrant();
      SaveStartTime();
      SetCountdownShown(true);
      if (ParticleSystem* r = rain.Get()) {
        r->Emit(1);
        r->Play();
      }
      if (SoundsController* sounds = Sounds()) sounds->PlayLoop(SoundType::RainSound);
      break;
    case StateType::Deactive:
      // The start and its key must both go, since either one keeps IsActive true and the button
      // deaf to taps.
      startTime = DateTime();
      PlayerPrefs::DeleteKey(saveKey);
      PlayerPrefs::DeleteKey(saveKey + kDurationSuffix);
      PlayerPrefs::DeleteKey(saveKey + kMultiplierSuffix);
      PlayerPrefs::Save();
      RaiseMultiplier(defaultMultiplier);
      if (ParticleSystem* r = rain.Get()) r->Stop();
      if (SoundsController* sounds = Sounds()) sounds->StopPlay(SoundType::RainSound);
      SetState(StateType::Hide);
      break;
  }
}

void GrowBuster::UpdateShow() {
  // A showTime of 0 counts as fully elapsed, which avoids a division by zero.
  const float f = showTime > 0 ? std::min((GameTime() - starShowTime) / showTime, 1.0f) : 1.0f;
  if (Image* mask = viewProgressMask.Get()) mask->SetFillAmount(f);
  // An open window holds the button in Show beyond its time: with 20 s of show time and a window
  // open from second 19 to 35, Hide follows only after second 35.
  const bool windowOpen = window && window->IsShow();
  if (f >= 1 && !windowOpen) SetState(StateType::Hide);
}

// Elapsed time is multiplied by the current time scale, then divided by the duration: 15 s of 60 s
// at scale 1 gives 0.25. The test for a positive duration must stay ahead of the division.
float GrowBuster::UsedFraction() const {
  const double elapsed =
      (Clock::Now() - startTime).TotalSeconds() * static_cast<double>(Time::TimeScale());
  // A restored booster has no duration until a new activation: it is used up.
  if (!(currentTimeAction > 0)) return 1;
  return static_cast<float>(std::min(elapsed / static_cast<double>(currentTimeAction), 1.0));
}

void GrowBuster::UpdateActive() {
  const float f = UsedFraction();
  if (f < 1) {
    if (Text* label = text.Get()) {
      // At a fraction of 0.25 and a duration of 60 s, 45 s remain and the label reads "00:45".
      const float remaining = (1 - f) * currentTimeAction;
      label->SetText(MinutesSecondsText(TimeSpan::FromSeconds(remaining)));
    }
    return;
  }
  SetState(StateType::Deactive);
}

// ---- Activation.

void GrowBuster::OnButtonClick() {
  if (IsActive() || (window && window->IsShow())) return;
  Haptics::MediumImpact();
  // Set before the window opens, because both choice handlers ignore the window's events unless
  // this flag is set.
  isCurrentlyShowingWindow = true;
  if (SimpleAndRewardWindow* w = window.Get()) w->Show();
}

void GrowBuster::OnWindowSimpleButton() {
  if (!isCurrentlyShowingWindow) return;
  // Cleared first, so a repeated click event cannot start the booster twice for one opened window.
  isCurrentlyShowingWindow = false;
  startTime = Clock::Now();
  Log::Info("GROW OnWindowSimpleButton");
  if (!useMultiplier) currentTimeAction = normalTimeAction;
  // Raised before Active is entered, since SaveGrant stores the multiplier held at that moment.
  RaiseMultiplier(normalMultiplier);
  SetState(StateType::Active);
  if (SoundsController* sounds = Sounds()) sounds->Play(SoundType::GrowBoostWindowButtonClick);
}

void GrowBuster::OnWindowRewardButton(float id) {
  if (!isCurrentlyShowingWindow) return;
  isCurrentlyShowingWindow = false;
  Log::Info("GROW OnWindowRewardButton");
  startTime = Clock::Now();
  if (!useMultiplier) currentTimeAction = rewardTimeAction;
  // Remembered so that OnGameTimeChanged skips the pause of this very advertisement. The booster
  // starts only now, and shifting its start by that pause would lengthen it.
  activateID = id;
  // With the default values the reward is a multiplier of 3 for 60 s when useMultiplier is set,
  // else a multiplier of 2 for 120 s.
  RaiseMultiplier(useMultiplier ? rewardMultiplier : normalMultiplier);
  SetState(StateType::Active);
  if (SoundsController* sounds = Sounds()) sounds->Play(SoundType::GrowBoostWindowButtonClick);
}

// Checks neither state nor window, so calling it on a running booster restarts its time. Entering
// Active still starts the rain and its sound loop.
void GrowBuster::QuietActivateNormal() {
  startTime = Clock::Now();
  // Without useMultiplier the plain choice's duration comes from the choice itself; without it
  // here a first quiet activation would have no duration and end in its first frame.
  if (!useMultiplier) currentTimeAction = normalTimeAction;
  RaiseMultiplier(normalMultiplier);
  SetState(StateType::Active);
}

void GrowBuster::OnGameTimeChanged(TimeSpan span, float id) {
  if (!HasStartTime() || activateID == id) return;
  // Moving the start forward hides the pause from the elapsed time: a start at 12:00:00 with a 30
  // s pause becomes 12:00:30, so at 12:01:00 only 30 s count as used. Saving it again keeps the
  // shift after a restart.
  startTime = startTime + span;
  SaveStartTime();
}

// ---- Helpers.

void GrowBuster::RaiseMultiplier(float multiplier) {
  // Stored before the event, so a listener that reads CurrentMultiplier gets the new value.
  currentMultiplier_ = multiplier;
  busterChanged.Invoke(multiplier);
}

// Rounds to whole thousandths, so 2.5 is stored as 2500. It does not flush; SaveStartTime does
// that.
void GrowBuster::SaveGrant() const {
  PlayerPrefs::SetInt(saveKey + kDurationSuffix,
                      static_cast<std::int32_t>(std::lround(currentTimeAction * 1000.0f)));
  PlayerPrefs::SetInt(saveKey + kMultiplierSuffix,
                      static_cast<std::int32_t>(std::lround(currentMultiplier_ * 1000.0f)));
}

void GrowBuster::SaveStartTime() const {
  // Start parses this text with the current culture too, so format and parser have to change
  // together.
  PlayerPrefs::SetString(saveKey, Culture::Current().FormatGeneral(startTime));
  PlayerPrefs::Save();
}

void GrowBuster::SetButtonX(float x) const {
  RectTransform* frame = rect.Get();
  if (!frame) return;
  // Moves the button along x only and keeps the y set in the scene.
  frame->SetAnchoredPosition({x, frame->AnchoredPosition().y});
}

void GrowBuster::SetCountdownShown(bool shown) const {
  SetShown(timer, shown);
  SetShown(icon, !shown);
}

// The names tie stored designer data to the members, so renaming one here cuts it off from
// existing data. Run-time state is not listed.
TUFT_FIELDS(GrowBuster, Component) {
  fields.Field("rect", &GrowBuster::rect);
  fields.Field("button", &GrowBuster::button);
  fields.Field("viewProgressMask", &GrowBuster::viewProgressMask);
  fields.Field("minDelay", &GrowBuster::minDelay).Unit("seconds of game time").Min(0);
  fields.Field("maxDelay", &GrowBuster::maxDelay).Unit("seconds of game time").Min(0);
  fields.Field("showTime", &GrowBuster::showTime).Unit("seconds of game time").Min(0);
  fields.Field("useMultiplier", &GrowBuster::useMultiplier);
  fields.Field("defaultMultiplier", &GrowBuster::defaultMultiplier).Min(0);
  fields.Field("normalMultiplier", &GrowBuster::normalMultiplier).Min(0);
  fields.Field("rewardMultiplier", &GrowBuster::rewardMultiplier).Min(0);
  fields.Field("normalTimeAction", &GrowBuster::normalTimeAction).Unit("seconds of wall-clock time").Min(0);
  fields.Field("rewardTimeAction", &GrowBuster::rewardTimeAction).Unit("seconds of wall-clock time").Min(0);
  fields.Field("saveKey", &GrowBuster::saveKey);
  fields.Field("text", &GrowBuster::text);
  fields.Field("icon", &GrowBuster::icon);
  fields.Field("timer", &GrowBuster::timer);
  fields.Field("xHide", &GrowBuster::xHide).Unit("UI units");
  fields.Field("xShow", &GrowBuster::xShow).Unit("UI units");
  fields.Field("rain", &GrowBuster::rain);
  fields.Field("window", &GrowBuster::window);
}

}  // namespace tuft
