/*
 * Checks the bridge between the game and its Android host in both directions. Outgoing calls go
 * through static functions that find the sender component, create a host object and invoke it with
 * a message text; a reward request also registers an action under that text. Incoming messages are
 * addressed to the receiver object by name, and its methods look up the registered action or read
 * a reward count. HostDouble stands in for the host and records what reaches it, while a test
 * without one shows how the bridge behaves with no host. All bridge state is static, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostDouble.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "services/AndroidUtils.h"
#include "services/LoadScene.h"
#include "services/ReciveAndroidMsgUtil.h"
#include "services/SendMsgAndroidUtil.h"
#include "services/VideoAds.h"

namespace tuft {
namespace {

using hosttest::HostCall;
using hosttest::HostDouble;
using Strings = std::vector<std::string>;

constexpr const char* kReceiverName = "AndroidReceiver";

// Every run starts as the app does: nothing known, nothing registered.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() { ResetBridge(); }
  // Resetting afterwards matters as well: registered actions and rewardAct capture local variables
  // of the test that has just ended.
  ~BridgeTest() override { ResetBridge(); }

  static void ResetBridge() {
    SendMsgAndroidUtil::ResetForNewRun();
    ReciveAndroidMsgUtil::mark.clear();
    ReciveAndroidMsgUtil::rewardAct = nullptr;
  }

  // The game scene's bridge objects: the sender and the receiver the host addresses.
  static void BuildBridge(Scene* scene = nullptr) {
    // A null scene leaves the choice of scene to GameObject::Create; the reload test passes the
    // scene being loaded so that the objects belong to it.
    GameObject::Create("AndroidSender", scene)->AddComponent<SendMsgAndroidUtil>();
    GameObject::Create(kReceiverName, scene)->AddComponent<ReciveAndroidMsgUtil>();
  }

  // Plays the host's part: the message finds its target by object name and method name, not
  // through a pointer.
  static void Answer(const std::string& text, const char* method = "GetAndroidMsg") {
    AndroidHost::SendMessage(kReceiverName, method, text);
  }

  Engine engine;
};

TEST_F(BridgeTest, EveryOperationSendsItsMessageThroughInvoke) {
  HostDouble host;
  BuildBridge();
  using S = SendMsgAndroidUtil;
  // Operations with a flag send a different text for false, and those with a name join it to a
  // fixed prefix: "Hat" becomes "ClickHat", and "OfflineWindow" becomes "OpenOfflineWindow" or
  // "CloseOfflineWindow".
  const std::vector<std::pair<std::function<void()>, const char*>> cases = {
      {[] { S::ClickOpenSettingBtn(); }, "OpenSetting"},
      {[] { S::ClickOpenSettingBtn(false); }, "CloseSetting"},
      {[] { S::ClickStartGameBtn(); }, "StartGame"},
      {[] { S::ClickPauseBtn(); }, "PauseGame"},
      {[] { S::ClickPauseBtn(false); }, "ContinueGame"},
      {[] { S::ClickContinueGameBtn(); }, "ContinueGame"},
      {[] { S::ClickQuitCurrentGameBtn(); }, "QuitCurrentGame"},
      {[] { S::GameOver(); }, "GameOver"},
      {[] { S::ClickRestartGameBtn(); }, "RestartGame"},
      {[] { S::ClickExitGameBtn(); }, "ExitGame"},
      {[] { S::ClickReturnBtn(); }, "ReturnBtn"},
      {[] { S::ClickHomeBtn(); }, "HomeBtn"},
      {[] { S::ClickBgMusicBtn(); }, "OpenBgMusic"},
      {[] { S::ClickBgMusicBtn(false); }, "CloseBgMusic"},
      {[] { S::ClickAudioBtn(); }, "OpenAudio"},
      {[] { S::ClickAudioBtn(false); }, "CloseAudio"},
      {[] { S::ClickVibrateBtn(); }, "OpenVibrate"},
      {[] { S::ClickVibrateBtn(false); }, "CloseVibrate"},
      {[] { S::ClickRankBtn(); }, "OpenRank"},
      {[] { S::ClickRankBtn(false); }, "CloseRank"},
      {[] { S::ClickOpenSkinBtn(); }, "OpenSelectSkin"},
      {[] { S::ClickOpenSkinBtn(false); }, "CloseSelectSkin"},
      {[] { S::ClickSelectBtn("Hat"); }, "ClickHat"},
      {[] { S::ClickConfirmBtn(); }, "ConfirmBtn"},
      {[] { S::ClickCancleBtn(); }, "CancleBtn"},
      {[] { S::ClickBuyBtn(); }, "BuyBtn"},
      {[] { S::ClickStoreBtn(); }, "StoreBtn"},
      {[] { S::ClickSkillUpBtn("Saw"); }, "SkillUpSaw"},
      {[] { S::ClickUseSkillBtn(); }, "UseSkillBtn"},
      {[] { S::ClickOpenUIBtn("OfflineWindow"); }, "OpenOfflineWindow"},
      {[] { S::ClickOpenUIBtn("OfflineWindow", false); }, "CloseOfflineWindow"},
      {[] { S::ClickWatchAdBtn("OfflineWindowBtn", [] {}); }, "RewardOfflineWindowBtn"},
      {[] { S::LoadScene("GameScene"); }, "LoadGameScene"},
  };
  LogCapture log;
  for (const auto& [send, expected] : cases) {
    // Comparing with the count before the call proves that one operation sends exactly one
    // message, not merely that the last message is right.
    std::size_t before = host.calls.size();
    send();
    ASSERT_EQ(host.calls.size(), before + 1) << expected;
    EXPECT_EQ(host.calls.back(), (HostCall{"invoke", expected}));
  }
  EXPECT_EQ(host.createdClasses, Strings{"com.android.boot.faker.AndroidHelper"})
      << "one host object for the run once the component is found";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BridgeTest, TheLoaderAnnouncesTheGameSceneBeforeItsFirstFrame) {
  HostDouble host;
  BuildBridge();
  GameObject::Create("Loader")->AddComponent<LoadScene>();
  // Adding the component alone sends nothing; the announcement comes with the first engine frame.
  EXPECT_TRUE(host.calls.empty());
  engine.Frame(1 / 60.f);
  EXPECT_EQ(host.Messages(), Strings{"LoadGameScene"});
}

TEST_F(BridgeTest, WithoutAHostEverySendIsSilentAndARewardPressDoesNothing) {
  BuildBridge();
  LogCapture log;
  int rewards = 0;
  SendMsgAndroidUtil::ClickOpenSettingBtn();
  SendMsgAndroidUtil::ClickWatchAdBtn("OfflineWindowBtn", [&] { ++rewards; });
  EXPECT_FALSE(SendMsgAndroidUtil::HasHostObject());
  // Were the action kept although nothing was sent, a later answer could pay a reward for a press
  // that never reached a host.
  EXPECT_EQ(SendMsgAndroidUtil::RegisteredAction("RewardOfflineWindowBtn"), nullptr)
      << "nothing is registered without a host object";
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(rewards, 0);
}

TEST_F(BridgeTest, AMissingHostClassLogsAndSendsNothing) {
  HostDouble host;
  host.classAvailable = false;
  BuildBridge();
  LogCapture log;
  int rewards = 0;
  SendMsgAndroidUtil::ClickOpenSettingBtn();
  SendMsgAndroidUtil::ClickWatchAdBtn("OfflineWindowBtn", [&] { ++rewards; });
  EXPECT_TRUE(host.calls.empty());
  // Two operations ran but only one error is logged: the first found the component and failed to
  // create the object, and the second did not try again.
  ASSERT_EQ(log.Lines().size(), 1u) << "the component was found, so creation is not retried";
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "JavaObject异常");
  EXPECT_EQ(rewards, 0);
}

TEST_F(BridgeTest, WhileNoComponentIsFoundTheLookupAndCreationRepeat) {
  HostDouble host;
  // No component exists yet, so this call creates host object 1 and sends through it.
  SendMsgAndroidUtil::ClickStartGameBtn();
  host.classAvailable = false;
  LogCapture log;
  // The component is still absent, so creation is tried a second time and fails; the message goes
  // out through object 1.
  SendMsgAndroidUtil::ClickHomeBtn();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "JavaObject异常"));
  EXPECT_EQ(host.Messages(), (Strings{"StartGame", "HomeBtn"}))
      << "a failed creation keeps the previous host object";
  EXPECT_EQ(host.callingObjects, (std::vector<int>{1, 1}));

  host.classAvailable = true;
  BuildBridge();
  // This press finds the component and makes the third and last creation, so both presses are sent
  // by object 3. The failed attempt used up number 2.
  SendMsgAndroidUtil::ClickReturnBtn();
  SendMsgAndroidUtil::ClickReturnBtn();
  EXPECT_EQ(host.createdClasses.size(), 3u) << "found at last: no further creation";
  EXPECT_EQ(host.callingObjects.back(), 3);
  EXPECT_NE(SendMsgAndroidUtil::Instance(), nullptr);
}

TEST_F(BridgeTest, TheHostsAnswerRunsTheRegisteredActionOfTheVeryFirstPress) {
  HostDouble host;
  BuildBridge();
  Strings ran;
  // Registration happens on the press itself, under "Reward" plus the type, so an answer to the
  // first press already finds its action.
  SendMsgAndroidUtil::ClickWatchAdBtn("OfflineWindowBtn", [&] { ran.push_back("first"); });
  SendMsgAndroidUtil::ClickWatchAdBtn("OfflineWindowBtn", [&] { ran.push_back("second"); });
  EXPECT_EQ(host.Messages(), (Strings{"RewardOfflineWindowBtn", "RewardOfflineWindowBtn"}))
      << "each press is sent";

  LogCapture log;
  Answer("RewardOfflineWindowBtn");
  EXPECT_EQ(ran, Strings{"first"}) << "the key keeps its first action";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "有参奖励发放!");

  // A repeated answer runs the action again, so the bridge does not guard against a host that
  // answers twice.
  Answer("RewardOfflineWindowBtn");
  EXPECT_EQ(ran, (Strings{"first", "first"})) << "registrations are never removed";
}

TEST_F(BridgeTest, AnAnswerForAKeyNeverRegisteredLogsAndChangesNothing) {
  HostDouble host;
  BuildBridge();
  LogCapture log;
  // Sent before any press, this covers a lookup while no registration exists; the next answer
  // covers one where only other keys do.
  Answer("RewardGrowBusterBtn");  // nothing was ever registered
  int rewards = 0;
  SendMsgAndroidUtil::ClickWatchAdBtn("OfflineWindowBtn", [&] { ++rewards; });
  Answer("RewardOfflineWindow");  // not exactly the registered text
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "参数异常或未注册Action:RewardGrowBusterBtn");
  EXPECT_EQ(log.Lines()[1].text, "参数异常或未注册Action:RewardOfflineWindow");
  EXPECT_EQ(rewards, 0);
}

TEST_F(BridgeTest, AnEmptyRewardTypeIsRefused) {
  HostDouble host;
  BuildBridge();
  LogCapture log;
  SendMsgAndroidUtil::ClickWatchAdBtn("", [] {});
  EXPECT_TRUE(host.calls.empty());
  // "Reward" is the key an empty type would have produced, so this shows that the refusal comes
  // before registration.
  EXPECT_EQ(SendMsgAndroidUtil::RegisteredAction("Reward"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "广告类型为空!");
}

TEST_F(BridgeTest, CustomRewardReadsTheCountAfterTheLastM) {
  BuildBridge();
  std::vector<int> counts;
  ReciveAndroidMsgUtil::rewardAct = [&](std::int32_t n) { counts.push_back(n); };
  struct Case {
    const char* text;
    std::vector<int> counts;
    std::vector<LogLine> lines;
  };
  // The number is what follows the last m, or the whole text if there is none: "RewardNum25"
  // leaves "25" and "Summ-3" leaves "-3". In "Reward5m" nothing follows the m, which counts as a
  // missing number. A count of 0 neither calls the listener nor logs.
  const Case cases[] = {
      {"RewardNum25", {25}, {{LogLevel::Info, "自定义:25"}}},
      {"42", {42}, {{LogLevel::Info, "自定义:42"}}},
      {"Summ-3", {-3}, {{LogLevel::Info, "自定义:-3"}}},
      {"Reward5m", {}, {{LogLevel::Error, "未添加数量"}}},
      {"", {}, {{LogLevel::Error, "未添加数量"}}},
      {"Num0", {}, {}},
  };
  for (const Case& item : cases) {
    counts.clear();
    // A fresh capture for each case, so the line counts do not add up across cases.
    LogCapture log;
    Answer(item.text, "CustomReward");
    EXPECT_EQ(counts, item.counts) << item.text;
    ASSERT_EQ(log.Lines().size(), item.lines.size()) << item.text;
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
      EXPECT_EQ(log.Lines()[i].level, item.lines[i].level) << item.text;
      EXPECT_EQ(log.Lines()[i].text, item.lines[i].text) << item.text;
    }
  }

  counts.clear();
  LogCapture log;
  // The text after the m is "x7", which is not a number: an error is logged and the listener is
  // not called.
  Answer("Numx7", "CustomReward");
  EXPECT_TRUE(counts.empty()) << "a count that is not a whole number has no effect";
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  ReciveAndroidMsgUtil::rewardAct = nullptr;
  log.Clear();
  Answer("Num3", "CustomReward");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "自定义:3")) << "logged even when nobody listens";
}

TEST_F(BridgeTest, MessagesTheReceiverCannotTakeAreLogged) {
  BuildBridge();
  LogCapture log;
  // Two separate failures: first no object has the name, then the object exists but has no such
  // method. Each log line names the part that was not found.
  AndroidHost::SendMessage("Nobody", "GetAndroidMsg", "RewardXBtn");
  AndroidHost::SendMessage(kReceiverName, "Teleport", "RewardXBtn");
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsText("'Nobody'"));
  EXPECT_TRUE(log.ContainsText("'Teleport'"));
}

TEST_F(BridgeTest, ReloadingTheReceiversSceneKeepsExactlyOneReceiver) {
  // The loader callback builds a new sender and receiver on every load, which is what puts a
  // second receiver next to the surviving one.
  engine.Scenes().RegisterScene("Game", [](Scene& scene) { BuildBridge(&scene); });
  engine.Scenes().RegisterScene("Menu", [](Scene& scene) {
    GameObject::Create(kReceiverName, &scene)->AddComponent<ReciveAndroidMsgUtil>();
  });
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  ReciveAndroidMsgUtil* first = ReciveAndroidMsgUtil::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ReciveAndroidMsgUtil::mark, "Game");
  // The receiver has left the scene that created it, so unloading that scene does not take it
  // away.
  EXPECT_EQ(first->gameObject().GetScene(), &engine.Scenes().SurvivorScene());

  // Two reloads, because the survivor has to outlast a repeated load and not just the first one.
  for (int reload = 0; reload < 2; ++reload) {
    ASSERT_TRUE(engine.Scenes().LoadScene("Game"));
    engine.Frame(1 / 60.f);  // the load at the end of this frame
    engine.Frame(1 / 60.f);  // the new copy's destruction at the end of this one
    EXPECT_EQ(FindObjectsOfType<ReciveAndroidMsgUtil>().size(), 1u);
    EXPECT_EQ(ReciveAndroidMsgUtil::Instance(), first);
  }

  ASSERT_TRUE(engine.Scenes().LoadScene("Menu"));
  engine.Frame(1 / 60.f);
  engine.Frame(1 / 60.f);
  // The mark still said "Game" when the Menu receiver arrived, so it was not treated as a repeated
  // copy. It stays beside the first receiver, and the mark now names its scene.
  EXPECT_EQ(FindObjectsOfType<ReciveAndroidMsgUtil>().size(), 2u)
      << "a receiver of another scene stays too";
  EXPECT_EQ(ReciveAndroidMsgUtil::mark, "Menu");
}

TEST_F(BridgeTest, VideoAdsReportsTheToggleStateWhateverItIsTold) {
  HostDouble host;
  BuildBridge();
  GameObject* object = GameObject::Create("SoundToggle");
  auto* toggle = object->AddComponent<Toggle>();
  auto* video = object->AddComponent<VideoAds>();
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  // The argument is false but the toggle is on, so "OpenAudio" is expected; the first two messages
  // come from the two changes of the toggle.
  video->Video(false);
  EXPECT_EQ(host.Messages(), (Strings{"CloseAudio", "OpenAudio", "OpenAudio"}));
}

TEST_F(BridgeTest, ToastsCarryTheirOwnTextsAndNeedAHost) {
  // With no host the text is dropped, not queued: it does not turn up once a host exists.
  AndroidUtils::ShowToastMessage("nobody sees this");
  HostDouble host;
  AndroidUtils::ShowToastMessage("Purchase failed");
  AndroidUtils::ShowToastMessage("Restored");
  EXPECT_EQ(host.toasts, (Strings{"Purchase failed", "Restored"}));
  EXPECT_EQ(AndroidUtils::ToastString(), "Restored");
}

}  // namespace
}  // namespace tuft
