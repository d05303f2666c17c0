#pragma once
// The sending side of the Android host bridge: tells the host what the player does by calling
// the host helper's "invoke" with one text message. The operations are static so that scene
// controls can be bound to them; each goes through Instance (which finds the scene's component
// and creates the host object) and then sends only when a host object exists.
//
// A reward request ("Reward" + type) also registers the action that the host's answer runs
// (ReciveAndroidMsgUtil::GetAndroidMsg); a key keeps its first action for the whole run.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/AndroidHost.h"

namespace tuft {

class SendMsgAndroidUtil : public Component {
  TUFT_COMPONENT(SendMsgAndroidUtil)
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view JavaClassStr = "com.android.boot.faker.AndroidHelper";
  static constexpr std::string_view methodNameStr = "invoke";

  SendMsgAndroidUtil() { UseFrameHooks(0); }
  SendMsgAndroidUtil(const SendMsgAndroidUtil& other) : Component(other) {}

  // While no component is known: looks the scene's component up, keeps it, and creates a new
  // host object ("JavaObject异常" when that fails; the previous object stays). May be null.
  static SendMsgAndroidUtil* Instance();

  static void ClickOpenSettingBtn(bool isOpen = true);
  static void ClickStartGameBtn();
  static void ClickPauseBtn(bool isPause = true);
  static void ClickContinueGameBtn();
  static void ClickQuitCurrentGameBtn();
  static void GameOver();
  static void ClickRestartGameBtn();
  static void ClickExitGameBtn();
  static void ClickReturnBtn();
  static void ClickHomeBtn();
  static void ClickBgMusicBtn(bool isOpen = true);
  static void ClickAudioBtn(bool isOpen = true);
  static void ClickVibrateBtn(bool isOpen = true);
  static void ClickRankBtn(bool isOpen = true);
  static void ClickOpenSkinBtn(bool isOpen = true);
  static void ClickSelectBtn(std::string_view btnName);
  static void ClickConfirmBtn();
  static void ClickCancleBtn();
  static void ClickBuyBtn();
  static void ClickStoreBtn();
  static void ClickSkillUpBtn(std::string_view skillName);
  static void ClickUseSkillBtn();
  static void ClickOpenUIBtn(std::string_view uiName, bool isOpen = true);
  // Sends "Reward" + adType and registers `act` under that text; without a host object nothing
  // is registered or sent. An empty type logs "广告类型为空!".
  static void ClickWatchAdBtn(std::string_view adType, Action act);
  static void LoadScene(std::string_view scenceName);

  // The action registered under exactly this text, or nullptr.
  static const Action* RegisteredAction(std::string_view key);
  // Whether a host object exists (a send reaches the host).
  static bool HasHostObject() { return javaObj != nullptr; }

  // Forgets the component, the host object and every registration: a new run (tests, the app's
  // shutdown).
  static void ResetForNewRun();

 private:
  // Through Instance, then "invoke" with the message when a host object exists.
  static void Send(std::string_view message);

  inline static Ref<SendMsgAndroidUtil> instance;
  inline static std::unique_ptr<AndroidJavaObject> javaObj;
  inline static std::unique_ptr<std::map<std::string, Action, std::less<>>> actDict;
};

}  // namespace tuft
