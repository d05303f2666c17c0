/*
 * Connects a toggle to the Android host: Awake settles which toggle is watched and subscribes
 * Video, which passes the state on through SendMsgAndroidUtil.
 */
#include "services/VideoAds.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

void VideoAds::Awake() {
  if (!toggle) toggle = GetComponent<Toggle>();
  if (Toggle* bound = toggle.Get()) {
    bound->onValueChanged.Add(this, &VideoAds::Video);
  } else {
    Log::Warning("[VideoAds - Awake] '" + gameObject().Path() +
                 "' has no toggle to report; link one or put VideoAds beside a Toggle.");
  }
}

// Tests the reference again, since the toggle may be gone by the time of the call.
void VideoAds::Video(bool /*isOn*/) {
  if (Toggle* reported = toggle.Get()) SendMsgAndroidUtil::ClickAudioBtn(reported->IsOn());
}

TUFT_FIELDS(VideoAds, Component) {
  fields.Field("toggle", &VideoAds::toggle);
}

}  // namespace tuft
