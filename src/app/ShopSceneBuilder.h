#pragma once
// The store of the scene "Game". The scene file holds the ShopManager beside the desktop purchase
// service, and the reachability monitor; this reads and checks data/shop/catalogue.json before
// the run and, before they wake, gives the ShopManager the no-ads product, the purchase service
// its products and the ShopManager as listener (it starts at the first frame), and the monitor
// the game's view of the network. The interface's purchase button looks the store up when it
// wakes, after them.
#include <filesystem>
#include <string>

#include "engine/platform/PurchaseCatalogue.h"

namespace tuft {

class ShopSceneBuilder {
 public:
  static constexpr const char* kShopObjectName = "ShopManager";
  static constexpr const char* kReachabilityObjectName = "Reachability";

  // False with one line in `error` naming the file, the JSON path and the problem.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Needs a successful Load and the scene file's objects, not awake yet; a missing one is logged.
  void Configure() const;

  const PurchaseCatalogue& Catalogue() const { return catalogue_; }

 private:
  PurchaseCatalogue catalogue_;
};

}  // namespace tuft
