#include "app/ShopSceneBuilder.h"

#include "app/SceneLookup.h"
#include "engine/platform/DesktopPurchaseStore.h"
#include "engine/platform/ReachabilityMonitor.h"
#include "engine/platform/ToastPresenter.h"
#include "engine/text/Localization.h"
#include "services/HostPlatform.h"
#include "services/ShopManager.h"

namespace tuft {
namespace {

constexpr std::string_view kPart = "ShopSceneBuilder - Configure";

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

void ShopSceneBuilder::Configure() const {
  // Made now rather than at the first toast, so that the dump always holds its "toast" section.
  ToastPresenter::Ensure();
  if (auto* monitor = SceneComponent<ReachabilityMonitor>(kReachabilityObjectName, kPart)) {
    monitor->onChange = ReportNetwork;
  }
  auto* shop = SceneComponent<ShopManager>(kShopObjectName, kPart);
  if (!shop) return;
  if (const CatalogueProduct* noAds = catalogue_.NoAds()) {
    shop->noAds.shopItemIDAndroid = noAds->androidId;
    shop->noAds.shopItemIDIos = noAds->iosId;
    shop->noAds.productType = noAds->type;
  }
  if (auto* store = SceneComponent<DesktopPurchaseStore>(kShopObjectName, kPart)) {
    store->Configure(shop, catalogue_.ProductsFor(HostPlatform::IsIOS(),
                                                  Localization::Instance().CurrentLanguage()));
  }
}

}  // namespace tuft
