#pragma once
// A scene with the host bridge (sender and receiver), a scripted host, an in-memory store, a fixed
// wall clock and a canvas to build the windows on; frames move the wall clock with them, as on a
// device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Localization.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "services/Ad.h"
#include "services/AndroidHost.h"
#include "services/HostDouble.h"
#include "services/ReciveAndroidMsgUtil.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft::rewardtest {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kReceiverName = "AndroidReceiver";

// Counts the haptic pulses the windows ask for.
class PulseCounter final : public HapticDevice {
 public:
  void Pulse(float, float) override { ++pulses; }
  int pulses = 0;
};

class RewardWindowTest : public ::testing::Test {
 protected:
  RewardWindowTest() {
    Haptics::SetDevice(&haptics);
    ResetBridge();
    PlayerPrefs::SetStore(store.get());
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    GameObject::Create("AndroidSender")->AddComponent<SendMsgAndroidUtil>();
    GameObject::Create(kReceiverName)->AddComponent<ReciveAndroidMsgUtil>();
    canvas = UiFactory::CreateCanvas("Canvas");
  }
  ~RewardWindowTest() override {
    Ad::RewardedClosed.Clear();
    Ad::GameTimeChanged.Clear();
    ResetBridge();
    Localization::Instance().Clear();
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
    Haptics::SetDevice(nullptr);
  }

  static void ResetBridge() {
    SendMsgAndroidUtil::ResetForNewRun();
    ReciveAndroidMsgUtil::mark.clear();
    ReciveAndroidMsgUtil::rewardAct = nullptr;
  }

  // The host reports that the advertisement of this type was watched.
  static void HostAnswers(const std::string& type) {
    AndroidHost::SendMessage(kReceiverName, "GetAndroidMsg", "Reward" + type);
  }

  PulseCounter haptics;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Clock::Advance(kFrame);
      engine.Frame(kFrame);
    }
  }

  Engine engine;
  hosttest::HostDouble host;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Canvas* canvas = nullptr;
};

}  // namespace tuft::rewardtest
