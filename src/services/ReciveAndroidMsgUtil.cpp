/*
 * Handles the texts that the Android host sends back to the game. GetAndroidMsg looks its text up
 * among the actions registered through SendMsgAndroidUtil, while CustomReward takes a count out of
 * the text itself and passes it to a static callback. Awake decides whether a receiver outlives
 * its scene, using the static mark shared by all receivers.
 */
#include "services/ReciveAndroidMsgUtil.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

// The search is repeated on later calls for as long as it finds nothing, and it is skipped while
// no engine exists.
ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance() {
  if (!instance && Engine::HasCurrent()) instance = FindObjectOfType<ReciveAndroidMsgUtil>();
  return instance.Get();
}

// The mark is compared before it is overwritten: the first receiver of scene "A" is kept and sets
// "A", so when "A" loads again its new copy finds its own scene name and goes.
void ReciveAndroidMsgUtil::Awake() {
  const std::string& activeScene = Engine::Current().Scenes().ActiveScene().Name();
  if (activeScene == mark) {
    Destroy(&gameObject());
  } else if (gameObject().Parent()) {
    Log::Warning("[ReciveAndroidMsgUtil - Awake] '" + gameObject().Path() +
                 "' is not a root object, so it cannot outlive its scene; put the receiver on a "
                 "root object.");
  } else {
    DontDestroyOnLoad(gameObject());
  }
  mark = activeScene;
}

// The action stays registered after it has run, so a second answer with the same text runs it
// again.
void ReciveAndroidMsgUtil::GetAndroidMsg(std::string_view rewardType) {
  const SendMsgAndroidUtil::Action* registered = SendMsgAndroidUtil::RegisteredAction(rewardType);
  if (!registered) {
    Log::Error("参数异常或未注册Action:" + std::string(rewardType));
    return;
  }
  SendMsgAndroidUtil::Action action = *registered;  // the action may register further keys
  if (action) action();
  Log::Info("有参奖励发放!");
}

// "gem5" gives the count "5" and "25" is taken whole, but "gem" ends in its last "m" and leaves
// nothing to read.
void ReciveAndroidMsgUtil::CustomReward(std::string_view rewardType) {
  std::size_t lastM = rewardType.rfind('m');
  std::string_view count =
      lastM == std::string_view::npos ? rewardType : rewardType.substr(lastM + 1);
  if (count.empty()) {
    Log::Error("未添加数量");
    return;
  }
  int n = 0;
  if (!Culture::Current().TryParseInt(count, n)) {
    Log::Error("[ReciveAndroidMsgUtil - CustomReward] '" + std::string(count) +
               "' is not a whole number; the reward '" + std::string(rewardType) + "' is ignored.");
    return;
  }
  if (n == 0) return;
  if (rewardAct) rewardAct(n);
  Log::Info("自定义:" + std::to_string(n));
}

TUFT_FIELDS(ReciveAndroidMsgUtil, Component) {}

}  // namespace tuft
