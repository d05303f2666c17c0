/*
 * Hands the loaded catalogue and a network callback to components that the scene already holds,
 * found by object name. A failed lookup is logged and its part is skipped, so a missing monitor
 * does not keep the shop from being set up.
 */
#include "app/ShopSceneBuilder.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopPurchaseStore.h"
#include "engine/platform/ReachabilityMonitor.h"
#include "engine/platform/ToastPresenter.h"
#include "engine/text/Localization.h"
#include "services/HostPlatform.h"
#include "services/ShopManager.h"

namespace tuft {
namespace {

// Phones tell mobile data from a local network; the desktop only knows that some network is up.
void ReportNetwork(bool available) {
  HostPlatform::SetInternetReachability(available
                                            ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
}

// A missing object and a missing component give the same log line and a null result, which callers
// have to test. T must offer kTypeName.
template <class T>
T* SceneComponent(const char* objectName) {
  GameObject* object = FindGameObject(objectName);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    Log::Error(std::string("[ShopSceneBuilder - Configure] No \"") + objectName + "\" with a " +
               std::string(T::kTypeName) + " in the scene: data/scenes/game.json must hold it.");
  }
  return component;
}

}  // namespace

bool ShopSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  return catalogue_.Load(dataDir / PurchaseCatalogue::kFile, error);
}

void ShopSceneBuilder::Configure() const {
  // Made now rather than at the first toast, so that the dump always holds its "toast" section.
  ToastPresenter::Ensure();
  if (auto* monitor = SceneComponent<ReachabilityMonitor>(kReachabilityObjectName)) {
    monitor->onChange = ReportNetwork;
  }
  auto* shop = SceneComponent<ShopManager>(kShopObjectName);
  // The purchase store needs the shop as its listener, so without a shop it is left unconfigured
  // too.
  if (!shop) return;
  // Without a no-ads product in the catalogue, the shop keeps the values it already has.
  if (const CatalogueProduct* noAds = catalogue_.NoAds()) {
    shop->noAds.shopItemIDAndroid = noAds->androidId;
    shop->noAds.shopItemIDIos = noAds->iosId;
    shop->noAds.productType = noAds->type;
  }
  if (auto* store = SceneComponent<DesktopPurchaseStore>(kShopObjectName)) {
    // The product list is built once, for the platform and language current at this moment.
    store->Configure(shop, catalogue_.ProductsFor(HostPlatform::IsIOS(),
                                                  Localization::Instance().CurrentLanguage()));
  }
}

}  // namespace tuft
