/*
 * Passes the scene name to SendMsgAndroidUtil in Start and registers no fields.
 */
#include "services/LoadScene.h"

#include "engine/core/Fields.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

void LoadScene::Start() { SendMsgAndroidUtil::LoadScene(kSceneName); }

TUFT_FIELDS(LoadScene, Component) {}

}  // namespace tuft
