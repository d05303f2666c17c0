#include "app/ServicesSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/Ad.h"
#include "services/DesktopAndroidHost.h"
#include "services/LoadScene.h"
#include "services/ReciveAndroidMsgUtil.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

ServicesSceneBuilder::ServicesSceneBuilder(bool withHost) {
  if (!withHost) return;
  host_ = std::make_unique<DesktopAndroidHost>(kReceiverName);
  AndroidHost::SetCurrent(host_.get());
}

ServicesSceneBuilder::~ServicesSceneBuilder() {
  SendMsgAndroidUtil::ResetForNewRun();
  if (host_ && AndroidHost::Current() == host_.get()) AndroidHost::SetCurrent(nullptr);
}

void ServicesSceneBuilder::Build(Scene& scene) const {
  GameObject::Create("SendMsgAndroidUtil", &scene)->AddComponent<SendMsgAndroidUtil>();
  GameObject::Create(kReceiverName, &scene)->AddComponent<ReciveAndroidMsgUtil>();
  GameObject::Create("LoadScene", &scene)->AddComponent<LoadScene>();
  GameObject::Create("Ad", &scene)->AddComponent<Ad>();
}

}  // namespace tuft
