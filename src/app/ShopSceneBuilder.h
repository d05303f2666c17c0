#pragma once
// The store of the scene "Game": the ShopManager with the no-ads product, the desktop purchase
// service that starts with it as listener at the first frame, and the reachability monitor that
// keeps the game's view of the network current. Reads and checks data/shop/catalogue.json before
// the run; builds before the interface, whose purchase button looks the store up when it wakes.
#include <filesystem>
#include <string>

#include "engine/platform/PurchaseCatalogue.h"

namespace tuft {

class Scene;

class ShopSceneBuilder {
 public:
  static constexpr const char* kShopObjectName = "ShopManager";
  static constexpr const char* kReachabilityObjectName = "Reachability";

  // False with one line in `error` naming the file, the JSON path and the problem.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Needs a successful Load.
  void Build(Scene& scene) const;

  const PurchaseCatalogue& Catalogue() const { return catalogue_; }

 private:
  PurchaseCatalogue catalogue_;
};

}  // namespace tuft
