/*
 * Passes a toast text to the installed host; without one, the stored text stays unchanged.
 */
#include "services/AndroidUtils.h"

#include "services/AndroidHost.h"

namespace tuft {

void AndroidUtils::ShowToastMessage(std::string_view toastMsg) {
  AndroidHost* host = AndroidHost::Current();
  if (!host) return;
  toastString = std::string(toastMsg);
  host->ShowToast(toastString);
}

}  // namespace tuft
