// The host's way back into the game on arbitrary messages: input is "object\nmethod\nmessage",
// aimed at a scene that holds the game's receiver and one registered reward.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/AndroidHost.h"
#include "services/ReciveAndroidMsgUtil.h"
#include "services/SendMsgAndroidUtil.h"

namespace {

// Only so that a reward can be registered: the host side takes every call and does nothing.
class SilentHost final : public tuft::AndroidHost {
 public:
  ~SilentHost() override { Uninstall(); }
  std::unique_ptr<tuft::AndroidJavaObject> CreateObject(std::string_view) override {
    return std::make_unique<SilentObject>();
  }
  void ShowToast(std::string_view) override {}

 private:
  struct SilentObject final : tuft::AndroidJavaObject {
    void Call(std::string_view, std::string_view) override {}
  };
};

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

// The engine and the host live as long as the process: destroyed at exit they would outlive the
// engine's own statics.
void BuildScene() {
  static tuft::Engine* const engine = new tuft::Engine();
  static SilentHost* const host = new SilentHost();
  (void)engine;
  tuft::AndroidHost::SetCurrent(host);
  tuft::GameObject::Create("AndroidSender")->AddComponent<tuft::SendMsgAndroidUtil>();
  tuft::GameObject::Create("AndroidReceiver")->AddComponent<tuft::ReciveAndroidMsgUtil>();
  tuft::SendMsgAndroidUtil::ClickWatchAdBtn("LevelUpBtn", [] {});
  tuft::ReciveAndroidMsgUtil::rewardAct = [](std::int32_t) {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool built = (BuildScene(), true);
  (void)built;
  tuft::fuzz::QuietLog();
  std::string_view rest = tuft::fuzz::AsText(data, size);
  const std::string_view object = NextLine(rest);
  const std::string_view method = NextLine(rest);
  tuft::AndroidHost::SendMessage(object, method, rest);
  return 0;
}
