#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/DesktopAndroidHost.h"
#include "services/ReciveAndroidMsgUtil.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {
namespace {

using Strings = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60;

class DesktopAndroidHostTest : public ::testing::Test {
 protected:
  DesktopAndroidHostTest() {
    SendMsgAndroidUtil::ResetForNewRun();
    // The mark is static and would otherwise still hold a scene name from an earlier test.
    ReciveAndroidMsgUtil::mark.clear();
    AndroidHost::SetCurrent(&host);
    GameObject::Create("AndroidSender")->AddComponent<SendMsgAndroidUtil>();
    GameObject::Create("AndroidReceiver")->AddComponent<ReciveAndroidMsgUtil>();
  }
  ~DesktopAndroidHostTest() override { SendMsgAndroidUtil::ResetForNewRun(); }

  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
  }

  Engine engine;
  DesktopAndroidHost host{"AndroidReceiver"};
};

TEST_F(DesktopAndroidHostTest, AnswersARewardRequestWithTheSameTextAfterTheAdvertisementCard) {
  int rewards = 0;
  SendMsgAndroidUtil::ClickOpenUIBtn("OfflineWindow");
  SendMsgAndroidUtil::ClickWatchAdBtn("OfflineWindowBtn", [&] { ++rewards; });
  EXPECT_EQ(host.Messages(), (Strings{"OpenOfflineWindow", "RewardOfflineWindowBtn"}));
  GameObject* card = FindGameObject("Desktop Advertisement");
  ASSERT_NE(card, nullptr) << "the card shows at once";
  std::vector<Text*> texts;
  card->GetComponentsInChildren<Text>(texts, true);
  EXPECT_FALSE(texts.empty());
  for (const Text* text : texts) {
    EXPECT_EQ(text->GetText().find("Btn"), std::string::npos)
        << "the player sees no internal name: " << text->GetText();
  }

  LogCapture log;
  // The reward must be missing after 1.9 s and present after 2.1 s, which brackets the delay
  // without depending on the exact frame.
  Seconds(1.9f);
  EXPECT_EQ(rewards, 0);
  Seconds(0.2f);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "有参奖励发放!"));
  engine.Frame(kFrame);
  EXPECT_EQ(FindGameObject("Desktop Advertisement"), nullptr) << "and goes with the answer";

  // The earlier "OpenOfflineWindow" message gets three more seconds in which a wrong answer could
  // arrive.
  Seconds(3);
  EXPECT_EQ(rewards, 1) << "other messages get no answer";
}

TEST_F(DesktopAndroidHostTest, OnlyTheHelperClassExistsAndOnlyInvokeIsAMethod) {
  EXPECT_EQ(host.CreateObject("com.android.boot.faker.Other"), nullptr);
  auto helper = host.CreateObject(SendMsgAndroidUtil::JavaClassStr);
  ASSERT_NE(helper, nullptr);
  LogCapture log;
  // An unknown method name is logged and the message dropped, so even a text shaped like a reward
  // request brings up no card.
  helper->Call("call", "RewardXBtn");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(FindGameObject("Desktop Advertisement"), nullptr);
}

TEST_F(DesktopAndroidHostTest, RecognisesRewardRequestsByTheirShape) {
  EXPECT_TRUE(DesktopAndroidHost::IsRewardRequest("RewardOfflineWindowBtn"));
  // Nothing has to stand between the prefix and the suffix, but both must be complete: "RewardBt"
  // fails on its ending.
  EXPECT_TRUE(DesktopAndroidHost::IsRewardRequest("RewardBtn"));
  EXPECT_FALSE(DesktopAndroidHost::IsRewardRequest("RewardOfflineWindow"));
  EXPECT_FALSE(DesktopAndroidHost::IsRewardRequest("OpenOfflineWindowBtn"));
  EXPECT_FALSE(DesktopAndroidHost::IsRewardRequest("RewardBt"));
}

TEST_F(DesktopAndroidHostTest, AHostThatGoesAwayUninstallsItself) {
  {
    DesktopAndroidHost other("AndroidReceiver");
    AndroidHost::SetCurrent(&other);
  }
  // The current host becomes null; the fixture's host, which was replaced inside the block, does
  // not come back.
  EXPECT_EQ(AndroidHost::Current(), nullptr);
}

}  // namespace
}  // namespace tuft
