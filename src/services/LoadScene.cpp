#include "services/LoadScene.h"

#include "services/SendMsgAndroidUtil.h"

namespace tuft {

void LoadScene::Start() { SendMsgAndroidUtil::LoadScene(kSceneName); }

}  // namespace tuft
