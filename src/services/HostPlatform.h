#pragma once
// What the services ask about the platform the game runs on: which system it is, whether it runs
// where it is developed (the desktop build), and whether the internet is reachable. The app sets
// these once at start; tests set them to try other platforms. Main thread only.
#include <cstdint>

namespace tuft {

enum class RuntimePlatform : std::int32_t { Desktop, Android, IPhone };

enum class NetworkReachability : std::int32_t {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class HostPlatform {
 public:
  static RuntimePlatform Platform() { return platform; }
  static void SetPlatform(RuntimePlatform value) { platform = value; }
  static bool IsIOS() { return platform == RuntimePlatform::IPhone; }
  // The desktop build stands where the game is made and tried, not on a player's device.
  static bool IsDevelopmentEnvironment() { return platform == RuntimePlatform::Desktop; }

  static NetworkReachability InternetReachability() { return reachability; }
  static void SetInternetReachability(NetworkReachability value) { reachability = value; }
  // Mobile data or a local network.
  static bool IsInternetReachable() { return reachability != NetworkReachability::NotReachable; }

 private:
  inline static RuntimePlatform platform = RuntimePlatform::Desktop;
  inline static NetworkReachability reachability =
      NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace tuft
