#include "app/ShopSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

}  // namespace

bool ShopSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  return catalogue_.Load(dataDir / PurchaseCatalogue::kFile, error);
}

void ShopSceneBuilder::Build(Scene& scene) const {
  // Made now rather than at the first toast, so that the dump always holds its "toast" section.
  ToastPresenter::Ensure();
  auto* monitor =
      GameObject::Create(kReachabilityObjectName, &scene)->AddComponent<ReachabilityMonitor>();
  monitor->onChange = ReportNetwork;

  GameObject* shopObject = GameObject::Create(kShopObjectName, &scene);
  auto* shop = shopObject->AddComponent<ShopManager>();
  if (const CatalogueProduct* noAds = catalogue_.NoAds()) {
    shop->noAds.shopItemIDAndroid = noAds->androidId;
    shop->noAds.shopItemIDIos = noAds->iosId;
    shop->noAds.productType = noAds->type;
  }
  auto* store = shopObject->AddComponent<DesktopPurchaseStore>();
  store->Configure(shop, catalogue_.ProductsFor(HostPlatform::IsIOS(),
                                                Localization::Instance().CurrentLanguage()));
}

}  // namespace tuft
