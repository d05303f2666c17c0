/*
 * Runs a dialog with a plain answer and one that is earned by a video. The plain click closes the
 * window and raises its event at once. The reward click goes to the host bridge, returns through
 * OnHostReward, starts the video and ends in OnRewardedClosed. Throughout, waitingForRewarded_
 * records whether this window is subscribed to Ad::RewardedClosed, so the two must change
 * together.
 */
#include "boosters/SimpleAndRewardWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Ad.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

namespace {

void SetIfGiven(const Ref<Text>& label, const std::string& text) {
  if (text.empty()) return;
  if (Text* target = label.Get()) target->SetText(text);
}

}  // namespace

// Neither the events nor waitingForRewarded_ are copied: a clone has made no subscription of its
// own, so its flag has to start as false.
SimpleAndRewardWindow::SimpleAndRewardWindow(const SimpleAndRewardWindow& other)
    : Component(other),
      simpleButton(other.simpleButton),
      rewardButton(other.rewardButton),
      descriptionText(other.descriptionText),
      labelText(other.labelText),
      simpleButtonText(other.simpleButtonText),
      rewardButtonText(other.rewardButtonText) {}

SimpleAndRewardWindow::~SimpleAndRewardWindow() { StopWaitingForRewarded(); }

void SimpleAndRewardWindow::Show(const std::string& text, const std::string& label,
                                 const std::string& simpleText, const std::string& rewardText) {
  SendMsgAndroidUtil::ClickOpenUIBtn(gameObject().Name());
  if (IsShow()) return;
  gameObject().SetActive(true);
  SetIfGiven(descriptionText, text);
  SetIfGiven(labelText, label);
  SetIfGiven(simpleButtonText, simpleText);
  SetIfGiven(rewardButtonText, rewardText);
}

void SimpleAndRewardWindow::Close() {
  if (IsShow()) gameObject().SetActive(false);
}

bool SimpleAndRewardWindow::IsShow() const { return HasOwner() && gameObject().ActiveSelf(); }

void SimpleAndRewardWindow::OnSimpleClick() {
  if (!IsShow()) return;
  Close();
  SimpleClicked.Invoke();
}

void SimpleAndRewardWindow::OnRewardClick() {
  // The bridge keeps the first continuation of a type for the whole run, so it must not outlive
  // this window: it goes through a checked handle.
  Ref<SimpleAndRewardWindow> self(this);
  // A window object named "Gift" asks under the type "GiftBtn". The window stays shown while it
  // waits, because OnHostReward ignores an answer that finds it hidden.
  SendMsgAndroidUtil::ClickWatchAdBtn(gameObject().Name() + "Btn", [self] {
    if (SimpleAndRewardWindow* window = self.Get()) window->OnHostReward();
  });
}

void SimpleAndRewardWindow::OnHostReward() {
  if (!IsShow()) return;
  Haptics::MediumImpact();
  // A second answer of the host while a video is under way would otherwise pay twice.
  if (!waitingForRewarded_) {
    Ad::RewardedClosed.Add(this, &SimpleAndRewardWindow::OnRewardedClosed);
    waitingForRewarded_ = true;
  }
  // Asked for after the subscription is in place, so that even a close reported at once reaches
  // OnRewardedClosed.
  Ad::ShowRewardedVideo();
}

void SimpleAndRewardWindow::OnRewardedClosed(bool /*rewarded*/, float id) {
  // The subscription and the window are both gone before the event is raised, so a listener can
  // show the window again and begin a new round.
  StopWaitingForRewarded();
  Close();
  RewardClicked.Invoke(id);
}

void SimpleAndRewardWindow::StopWaitingForRewarded() {
  if (!waitingForRewarded_) return;
  Ad::RewardedClosed.Remove(this, &SimpleAndRewardWindow::OnRewardedClosed);
  waitingForRewarded_ = false;
}

void SimpleAndRewardWindow::Awake() {
  if (Button* button = simpleButton.Get()) {
    button->onClick.Add(this, &SimpleAndRewardWindow::OnSimpleClick);
  }
  if (Button* button = rewardButton.Get()) {
    button->onClick.Add(this, &SimpleAndRewardWindow::OnRewardClick);
  }
}

TUFT_FIELDS(SimpleAndRewardWindow, Component) {
  fields.Field("simpleButton", &SimpleAndRewardWindow::simpleButton);
  fields.Field("rewardButton", &SimpleAndRewardWindow::rewardButton);
  fields.Field("descriptionText", &SimpleAndRewardWindow::descriptionText);
  fields.Field("labelText", &SimpleAndRewardWindow::labelText);
  fields.Field("simpleButtonText", &SimpleAndRewardWindow::simpleButtonText);
  fields.Field("rewardButtonText", &SimpleAndRewardWindow::rewardButtonText);
}

}  // namespace tuft
