#pragma once
// A modal choice between a plain answer and an advertised one. The plain button answers at once;
// the reward button first asks the Android host bridge for an advertisement of the type
// (object name + "Btn"), then, when the host reports back while the window is still shown, asks
// the advertising facade for a rewarded video and answers with its stop id once it closes.
//
// Shown by activating its object and hidden by deactivating it. The object's name identifies the
// window to the host bridge, so every window of a scene needs a name of its own (the bridge keeps
// the first continuation registered under a type for the whole run).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;
class Text;

class SimpleAndRewardWindow : public Component {
  TUFT_COMPONENT(SimpleAndRewardWindow)
 public:
  SimpleAndRewardWindow() { UseFrameHooks(0); }
  SimpleAndRewardWindow(const SimpleAndRewardWindow& other);
  ~SimpleAndRewardWindow() override;

  Event<> SimpleClicked;
  Event<float> RewardClicked;  // advertisement (stop) id

  // Designer links, inside the window's tree; set before the component wakes (build the window
  // hidden, as BuildRewardWindow does).
  Ref<Button> simpleButton, rewardButton;
  Ref<Text> descriptionText, labelText, simpleButtonText, rewardButtonText;

  // Tells the host bridge the window opens (every call); when not yet shown, shows it and sets
  // each non-empty text into its label. A second Show while shown keeps the first texts.
  void Show(const std::string& text = "", const std::string& label = "",
            const std::string& simpleText = "", const std::string& rewardText = "");
  void Close();
  bool IsShow() const;

  void OnSimpleClick();
  void OnRewardClick();

  // Connects the two buttons' clicks. Runs at the first showing when the window starts hidden,
  // which is before either button can be pressed.
  void Awake() override;

 private:
  // The host reported back for this window's advertisement type.
  void OnHostReward();
  void OnRewardedClosed(bool rewarded, float id);
  void StopWaitingForRewarded();

  bool waitingForRewarded_ = false;
};

}  // namespace tuft
