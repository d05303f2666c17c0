#pragma once
// The host application on desktop, where no Android host exists: it provides the helper class
// "com.android.boot.faker.AndroidHelper", takes every message of its "invoke", and answers a
// reward request ("Reward" ... "Btn") with the very same text to the receiver object's
// GetAndroidMsg after an on-screen advertisement card of kAdvertisementSeconds of real time.
// Toasts show as a short label. Installed by the app for the run unless it runs without a host.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AndroidHost.h"

namespace tuft {

class DesktopAndroidHost final : public AndroidHost {
 public:
  static constexpr float kAdvertisementSeconds = 2.0f;
  static constexpr float kToastSeconds = 2.0f;

  // `receiverObjectName`: the scene object that carries the game's ReciveAndroidMsgUtil.
  explicit DesktopAndroidHost(std::string receiverObjectName);
  ~DesktopAndroidHost() override;

  std::unique_ptr<AndroidJavaObject> CreateObject(std::string_view className) override;
  void ShowToast(std::string_view text) override;

  // Every message "invoke" received, oldest first.
  const std::vector<std::string>& Messages() const;
  // True for the requests the host answers: "Reward" + a type that ends in "Btn".
  static bool IsRewardRequest(std::string_view message);

 private:
  class Helper;
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tuft
