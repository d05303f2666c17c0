/*
 * Runs purchases against the store service and keeps their results in PlayerPrefs. The service
 * calls OnInitialized first, which supplies the controller that purchases and prices need.
 * PurchaseShopItem then starts one purchase at a time, and ProcessPurchase or OnPurchaseFailed
 * ends it and allows the next. Messages go through ShowToast, which remembers the last toast so
 * that it can be replaced.
 */
#include "services/ShopManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/HostPlatform.h"
#include "utilities/StringUtils.h"

namespace tuft {
namespace {

// Players' saved data holds this key; with another name, earlier purchases would read as not
// bought.
constexpr const char* kIsNoAdsPurchasedKey = "IsNoAdsPurchased";
constexpr const char* kNoConnection = "Internet connection unavailable.";
constexpr const char* kPurchaseComplete = "Purchase complete.";

}  // namespace

// The controller, both state flags and the toast id are left at their defaults.
ShopManager::ShopManager(const ShopManager& other)
    : Component(other), PurchaseListener(other), noAds(other.noAds) {}

bool ShopManager::IsNoAdsPurchased() { return PlayerPrefs::GetInt(kIsNoAdsPurchasedKey, 0) != 0; }

void ShopManager::SetIsNoAdsPurchased(bool value) {
  PlayerPrefs::SetInt(kIsNoAdsPurchasedKey, value ? 1 : 0);
}

// The product identifier itself is the storage key, so it must not equal a key used for anything
// else.
bool ShopManager::IsShopItemPurchased(const std::string& shopItemID) {
  return PlayerPrefs::GetInt(shopItemID, 0) == 1;
}

void ShopManager::SetShopItemPurchase(const std::string& shopItemID) {
  PlayerPrefs::SetInt(shopItemID, 1);
}

// Changes the no-ads flag alone; the key stored under the product's own identifier stays as it is.
void ShopManager::DebugChangeNoAdsStatus(bool purchase) {
  SetIsNoAdsPurchased(purchase);
  if (purchase) NoAdsPurchased.Invoke();
}

bool ShopManager::IsRestorePurchasesAllowed() const { return HostPlatform::IsIOS(); }

void ShopManager::PurchaseNoAds() { PurchaseShopItem(noAds.ShopItemID()); }

// The network is tested first, so the player gets the toast even while the store is not ready.
void ShopManager::PurchaseShopItem(const std::string& shopItemID) {
  if (!HostPlatform::IsInternetReachable()) {
    ShowToast(kNoConnection, ToastLength::Short);
    return;
  }
  if (!isInitialized_ || isPurchaseInProgress_ || !storeController_) return;
  DismissToast();
  // Set before the request: if the service answers during the call, the answer clears the flag,
  // and setting it afterwards would block later purchases.
  isPurchaseInProgress_ = true;
  storeController_->InitiatePurchase(shopItemID);
}

void ShopManager::RestorePurchases() {
  if (!HostPlatform::IsInternetReachable()) ShowToast(kNoConnection, ToastLength::Short);
}

std::string ShopManager::NoAdsPrice() const {
  if (!isInitialized_ || !storeController_) return {};
  // A product the store does not know gives an empty price, the same as a store that is not ready.
  const Product* product = storeController_->FindProduct(noAds.ShopItemID());
  return product ? product->localizedPriceString : std::string();
}

// Controller and flag are set before the event, so a listener can ask for the price or start a
// purchase at once.
void ShopManager::OnInitialized(StoreController& controller) {
  storeController_ = &controller;
  isInitialized_ = true;
  Initialized.Invoke();
}

// The ready flag stays false, so purchase requests are still ignored and the price stays empty.
void ShopManager::OnInitializeFailed(InitializationFailureReason reason) {
  Log::Error("[ShopManager - OnInitializeFailed] Reason: " + std::string(ToString(reason)) + ".");
}

// The purchase is stored before the event is raised and before Complete is returned, so a listener
// that asks IsNoAdsPurchased already gets true. Products other than no-ads set just their own key.
PurchaseProcessingResult ShopManager::ProcessPurchase(const Product& purchasedProduct) {
  isPurchaseInProgress_ = false;
  SetShopItemPurchase(purchasedProduct.id);
  if (purchasedProduct.id == noAds.ShopItemID()) {
    SetIsNoAdsPurchased(true);
    NoAdsPurchased.Invoke();
  }
  ShowToast(kPurchaseComplete, ToastLength::Short);
  return PurchaseProcessingResult::Complete;
}

void ShopManager::OnPurchaseFailed(const Product& /*product*/, PurchaseFailureReason reason) {
  ShowToast("Purchase error: " + StringUtils::AddSpaces(ToString(reason)) + ".",
            ToastLength::Long);
  isPurchaseInProgress_ = false;
}

void ShopManager::ShowToast(std::string text, ToastLength length) {
  DismissToast();
  shownToast_ = Toast::Show(std::move(text), length);
}

// An id of 0 stands for no toast; Dismiss is also called with it when nothing has been shown.
void ShopManager::DismissToast() {
  Toast::Dismiss(shownToast_);
  shownToast_ = 0;
}

TUFT_FIELDS(ShopManager, Component) {}

}  // namespace tuft
