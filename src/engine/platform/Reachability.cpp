/*
 * Answers whether there is a network from three sources in order: the forced offline flag, an
 * installed probe, then the system's interface list. The flag comes first, so it overrides a probe
 * too.
 */
#include "engine/platform/Reachability.h"

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Log.h"

namespace tuft {
namespace {

Reachability::Probe& InstalledProbe() {
  static Reachability::Probe probe;
  return probe;
}

}  // namespace

bool Reachability::IsNetworkAvailable() {
  if (forcedOffline) return false;
  if (const Probe& probe = InstalledProbe()) return probe();
  return !UpInterfaces().empty();
}

void Reachability::SetProbe(Probe probe) { InstalledProbe() = std::move(probe); }

std::vector<std::string> Reachability::UpInterfaces() {
  std::vector<std::string> names;
  ifaddrs* list = nullptr;
  // A failed read gives an empty list, which IsNetworkAvailable takes as no network.
  if (getifaddrs(&list) != 0) {
    Log::Warning("[Reachability] The network interfaces cannot be read; reporting no network.");
    return names;
  }
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    if (!entry->ifa_name || (flags & IFF_UP) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    std::string name(entry->ifa_name);
    // getifaddrs gives an entry per address, so an interface with both IPv4 and IPv6 appears more
    // than once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  freeifaddrs(list);
  return names;
}

}  // namespace tuft
