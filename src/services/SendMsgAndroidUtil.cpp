/*
 * Sends the player's actions to the Android host as short text messages. The click operations
 * choose or assemble a text and pass it to Send, which goes through Instance so that the host
 * object is created on first need. ClickWatchAdBtn calls the host itself because it must also
 * store an action, which RegisteredAction later hands to the receiving side. The component
 * reference, the host object and the action map are static and last until ResetForNewRun.
 */
#include "services/SendMsgAndroidUtil.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "services/AndroidHost.h"

namespace tuft {
namespace {

// Appends in two steps because a std::string and a std::string_view have no common operator+ in
// C++20.
std::string Concat(std::string_view prefix, std::string_view name) {
  std::string text(prefix);
  text += name;
  return text;
}

const char* OpenOrClose(bool isOpen, const char* open, const char* close) {
  return isOpen ? open : close;
}

}  // namespace

// Finding the component and creating the host object happen in the same step. Once a component is
// held the whole block is skipped, so a failed creation is not tried again until the reference is
// empty.
SendMsgAndroidUtil* SendMsgAndroidUtil::Instance() {
  if (!instance) {
    instance = Engine::HasCurrent() ? FindObjectOfType<SendMsgAndroidUtil>() : nullptr;
    // Platforms without a host have no host classes to try; nothing is logged there.
    if (AndroidHost* host = AndroidHost::Current()) {
      if (auto created = host->CreateObject(JavaClassStr)) {
        javaObj = std::move(created);
      } else {
        Log::Error("JavaObject异常");
      }
    }
  }
  return instance.Get();
}

// Instance is called for its side effect and its result is ignored: sending needs the host object,
// not a component in the scene.
void SendMsgAndroidUtil::Send(std::string_view message) {
  Instance();
  if (javaObj) javaObj->Call(methodNameStr, message);
}

void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) {
  Send(OpenOrClose(isOpen, "OpenSetting", "CloseSetting"));
}
void SendMsgAndroidUtil::ClickStartGameBtn() { Send("StartGame"); }
// With false this sends the same text as ClickContinueGameBtn, so the host cannot tell the two
// apart.
void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) {
  Send(OpenOrClose(isPause, "PauseGame", "ContinueGame"));
}
void SendMsgAndroidUtil::ClickContinueGameBtn() { Send("ContinueGame"); }
void SendMsgAndroidUtil::ClickQuitCurrentGameBtn() { Send("QuitCurrentGame"); }
void SendMsgAndroidUtil::GameOver() { Send("GameOver"); }
void SendMsgAndroidUtil::ClickRestartGameBtn() { Send("RestartGame"); }
void SendMsgAndroidUtil::ClickExitGameBtn() { Send("ExitGame"); }
void SendMsgAndroidUtil::ClickReturnBtn() { Send("ReturnBtn"); }
void SendMsgAndroidUtil::ClickHomeBtn() { Send("HomeBtn"); }
void SendMsgAndroidUtil::ClickBgMusicBtn(bool isOpen) {
  Send(OpenOrClose(isOpen, "OpenBgMusic", "CloseBgMusic"));
}
void SendMsgAndroidUtil::ClickAudioBtn(bool isOpen) {
  Send(OpenOrClose(isOpen, "OpenAudio", "CloseAudio"));
}
void SendMsgAndroidUtil::ClickVibrateBtn(bool isOpen) {
  Send(OpenOrClose(isOpen, "OpenVibrate", "CloseVibrate"));
}
void SendMsgAndroidUtil::ClickRankBtn(bool isOpen) {
  Send(OpenOrClose(isOpen, "OpenRank", "CloseRank"));
}
void SendMsgAndroidUtil::ClickOpenSkinBtn(bool isOpen) {
  Send(OpenOrClose(isOpen, "OpenSelectSkin", "CloseSelectSkin"));
}
// The name follows the prefix directly, without a separator: "Shop" becomes "ClickShop".
void SendMsgAndroidUtil::ClickSelectBtn(std::string_view btnName) {
  Send(Concat("Click", btnName));
}
void SendMsgAndroidUtil::ClickConfirmBtn() { Send("ConfirmBtn"); }
void SendMsgAndroidUtil::ClickCancleBtn() { Send("CancleBtn"); }
void SendMsgAndroidUtil::ClickBuyBtn() { Send("BuyBtn"); }
void SendMsgAndroidUtil::ClickStoreBtn() { Send("StoreBtn"); }
void SendMsgAndroidUtil::ClickSkillUpBtn(std::string_view skillName) {
  Send(Concat("SkillUp", skillName));
}
void SendMsgAndroidUtil::ClickUseSkillBtn() { Send("UseSkillBtn"); }
// "Shop" with false becomes "CloseShop"; "Setting" with true gives the same text as
// ClickOpenSettingBtn.
void SendMsgAndroidUtil::ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
  Send(Concat(isOpen ? "Open" : "Close", uiName));
}
// Only tells the host about the scene; nothing is loaded here.
void SendMsgAndroidUtil::LoadScene(std::string_view scenceName) {
  Send(Concat("Load", scenceName));
}

// The type "Coins" gives the key "RewardCoins", which is both the message sent and the text the
// host must answer with.
void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, Action act) {
  if (adType.empty()) {
    Log::Error("广告类型为空!");
    return;
  }
  std::string key = Concat("Reward", adType);
  Instance();
  if (!javaObj) return;
  if (!actDict) actDict = std::make_unique<std::map<std::string, Action, std::less<>>>();
  // Registered before the call, so an answer that arrives during the call already finds its
  // action. When the key exists, try_emplace leaves the stored action alone and the new one is
  // dropped.
  actDict->try_emplace(key, std::move(act));
  javaObj->Call(methodNameStr, key);
}

// The map's transparent comparison lets the lookup use the view without building a string. Later
// registrations do not move map entries, so the pointer holds until ResetForNewRun.
const SendMsgAndroidUtil::Action* SendMsgAndroidUtil::RegisteredAction(std::string_view key) {
  if (!actDict) return nullptr;
  auto it = actDict->find(key);
  return it == actDict->end() ? nullptr : &it->second;
}

// After this the next send looks the component up and creates a host object afresh.
void SendMsgAndroidUtil::ResetForNewRun() {
  instance.Reset();
  javaObj.reset();
  actDict.reset();
}

TUFT_FIELDS(SendMsgAndroidUtil, Component) {}

}  // namespace tuft
