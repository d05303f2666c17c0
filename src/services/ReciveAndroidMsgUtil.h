#pragma once
// The receiving side of the Android host bridge: the host answers by sending a text to an
// operation of the scene object that carries this component (AndroidHost::SendMessage).
//
// Awake: a receiver created in the scene whose receiver was kept last destroys its own object;
// any other is kept across scene loads. Either way that scene becomes the mark.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class ReciveAndroidMsgUtil : public Component {
  TUFT_COMPONENT(ReciveAndroidMsgUtil)
 public:
  ReciveAndroidMsgUtil() { UseFrameHooks(0); }
  ReciveAndroidMsgUtil(const ReciveAndroidMsgUtil& other) : Component(other) {}

  // Found in the loaded scenes on demand; may be null.
  static ReciveAndroidMsgUtil* Instance();

  // Runs the action that SendMsgAndroidUtil::ClickWatchAdBtn registered under exactly this text
  // and logs "有参奖励发放!"; an unregistered text logs "参数异常或未注册Action:" and the text.
  void GetAndroidMsg(std::string_view rewardType);
  // Reads the digits after the last "m" (the whole text without one) as a count n and, when n is
  // not 0, hands it to `rewardAct` and logs "自定义:" and n. Nothing after the "m" logs
  // "未添加数量".
  void CustomReward(std::string_view rewardType);

  void Awake() override;

  // The name of the scene whose receiver was kept last; empty at start.
  inline static std::string mark;
  // Receives the counts of CustomReward; nothing in the game sets it.
  inline static std::function<void(std::int32_t)> rewardAct;

 private:
  inline static Ref<ReciveAndroidMsgUtil> instance;
};

}  // namespace tuft
