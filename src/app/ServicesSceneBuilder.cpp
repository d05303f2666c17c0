/*
 * Installs the desktop host as the current Android host for as long as this object lives.
 */
#include "app/ServicesSceneBuilder.h"

#include "services/DesktopAndroidHost.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

ServicesSceneBuilder::ServicesSceneBuilder(bool withHost) {
  if (!withHost) return;
  host_ = std::make_unique<DesktopAndroidHost>(kReceiverName);
  AndroidHost::SetCurrent(host_.get());
}

ServicesSceneBuilder::~ServicesSceneBuilder() {
  SendMsgAndroidUtil::ResetForNewRun();
  // Another host may have been installed meanwhile, so only this one is withdrawn, before host_
  // frees it.
  if (host_ && AndroidHost::Current() == host_.get()) AndroidHost::SetCurrent(nullptr);
}

}  // namespace tuft
