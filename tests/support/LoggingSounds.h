#pragma once
// A sound controller that logs every sound asked for, for tests that check which sounds a part
// plays; muted by default, so nothing reaches the audio device.
#include "audio/SoundsController.h"

namespace tuft::testing {

SoundsController* CreateLoggingSounds(const char* objectName = "Sounds", bool muted = true);

}  // namespace tuft::testing
