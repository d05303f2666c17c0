#pragma once
// The game's side of the in-app purchase service: it sells the no-ads product, remembers every
// purchase in the key-value store ("IsNoAdsPurchased", and each bought product's identifier as its
// own key), tells the game when the store is ready and when no-ads is bought, and shows toasts when
// a purchase cannot go ahead. It makes no start request of its own: it stays not ready until the
// purchase service is started with it as the listener.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/PurchasingService.h"
#include "engine/platform/Toast.h"
#include "services/ShopItem.h"

namespace tuft {

class ShopManager : public Component, public PurchaseListener {
  TUFT_COMPONENT(ShopManager)
 public:
  ShopManager() { UseFrameHooks(0); }
  // A copy keeps the product but not the service: it waits for its own start.
  ShopManager(const ShopManager& other);

  inline static Event<> NoAdsPurchased;
  inline static Event<> Initialized;

  // The stored flag; absent counts as not bought.
  static bool IsNoAdsPurchased();
  static bool IsShopItemPurchased(const std::string& shopItemID);
  // The testing switch: stores the flag, and raises NoAdsPurchased when it is switched on.
  static void DebugChangeNoAdsStatus(bool purchase);

  bool IsInitialized() const { return isInitialized_; }
  bool IsPurchaseInProgress() const { return isPurchaseInProgress_; }
  // True on iOS only.
  bool IsRestorePurchasesAllowed() const;
  void PurchaseNoAds();
  // Without a network: the short toast. Ignored while not ready or while a purchase runs.
  void PurchaseShopItem(const std::string& shopItemID);
  void RestorePurchases();
  // Empty until ready; then the service's localised price of the no-ads product.
  std::string NoAdsPrice() const;

  ShopItem noAds;

  void OnInitialized(StoreController& controller) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const Product& purchasedProduct) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

 private:
  static void SetIsNoAdsPurchased(bool value);
  static void SetShopItemPurchase(const std::string& shopItemID);
  // Each answer replaces the store's earlier message, so that none outlives a later purchase.
  void ShowToast(std::string text, ToastLength length);
  void DismissToast();

  StoreController* storeController_ = nullptr;  // the service's, valid while it runs
  bool isInitialized_ = false;
  bool isPurchaseInProgress_ = false;
  ToastId shownToast_ = 0;  // the store's message on screen or waiting
};

}  // namespace tuft
