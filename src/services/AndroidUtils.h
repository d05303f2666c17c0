#pragma once
// Native short toasts of the Android host; nothing where no host is installed.
#include <string>
#include <string_view>

namespace tuft {

class AndroidUtils {
 public:
  // The host shows the text on its UI thread; each request carries its own text, so two toasts
  // asked for in one frame show their own messages.
  static void ShowToastMessage(std::string_view toastMsg);

  // The text of the latest request.
  static const std::string& ToastString() { return toastString; }

 private:
  inline static std::string toastString;
};

}  // namespace tuft
