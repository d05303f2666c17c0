#pragma once
// The host application around the game on Android, as the game reaches it: objects of its Java
// classes, created by class name and called by method name with one text, and its native toast.
// The app installs one host for the run (the desktop host on desktop); with none installed the
// game behaves as on a platform without a host and every send does nothing. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace tuft {

// One object of a host class.
class AndroidJavaObject {
 public:
  virtual ~AndroidJavaObject() = default;
  // Calls the object's method with one text argument and expects no result.
  virtual void Call(std::string_view methodName, std::string_view argument) = 0;
};

class AndroidHost {
 public:
  virtual ~AndroidHost() = default;

  // A new object of the class (no constructor arguments); nullptr when the class is missing or
  // its constructor failed.
  virtual std::unique_ptr<AndroidJavaObject> CreateObject(std::string_view className) = 0;
  // A native short toast; the text is the host's own copy from the call on.
  virtual void ShowToast(std::string_view text) = 0;

  // The installed host, or nullptr. The caller keeps ownership; a host that is destroyed while
  // installed uninstalls itself.
  static AndroidHost* Current();
  static void SetCurrent(AndroidHost* host);

  // The host's way back into the game: delivers `message` to the operation `methodName` of the
  // receiver on the live scene object named `objectName`. Anything it cannot deliver is logged.
  static void SendMessage(std::string_view objectName, std::string_view methodName,
                          std::string_view message);

 protected:
  AndroidHost() = default;
  AndroidHost(const AndroidHost&) = delete;
  AndroidHost& operator=(const AndroidHost&) = delete;
  // Subclasses call this from their destructor (see SetCurrent).
  void Uninstall();
};

}  // namespace tuft
