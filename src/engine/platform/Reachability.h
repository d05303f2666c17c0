#pragma once
// Whether the machine has a network, as a phone reports a local network: some interface other
// than loopback is up. The app may force "no network" for a run (--offline) to try the game's
// offline paths. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace tuft {

class Reachability {
 public:
  // Reads the interfaces; nothing is found while forced offline.
  using Probe = std::function<bool()>;

  static bool IsNetworkAvailable();
  static bool ForcedOffline() { return forcedOffline; }
  static void SetForcedOffline(bool offline) { forcedOffline = offline; }
  // Replaces the interface probe (tests); an empty probe goes back to the machine's interfaces.
  static void SetProbe(Probe probe);

  // The names of the interfaces that are up and not loopback (getifaddrs), each once.
  static std::vector<std::string> UpInterfaces();

 private:
  inline static bool forcedOffline = false;
};

}  // namespace tuft
