#pragma once
// The no-ads button of the upgrade panel: not an upgrade but the in-app purchase of the no-ads
// product. It ignores levels and prices, stays hidden until the store reports that it is ready
// (then it shows the store's localised price), hides for good once the product is bought, and
// never shows when it was bought in an earlier run. A button made after the store became ready
// shows at once.
//
// Hooks: Awake is the creation step (the store lookup and the subscriptions to the store's
// events, then the button hides itself); OnDestroy leaves the store's events.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/UpgradeButton.h"

namespace tuft {

class ShopManager;

class PurchaseButton final : public UpgradeButton {
  TUFT_COMPONENT(PurchaseButton)
 public:
  PurchaseButton() = default;
  // A copy is subscribed to nothing until it wakes.
  PurchaseButton(const PurchaseButton& other);

  Ref<ShopManager> shopManager;  // the scene's store, found at creation

  void Awake() override;
  void OnDestroy() override;
  // Stores the definition and shows the captions of its first level (the button shows no level).
  void InitData(const std::shared_ptr<tuft::UpgradeData>& upgradeData) override;
  // Asks the store to buy the no-ads product; no pulse and no upgrade event.
  void OnClick() override;

 private:
  void OnStoreInitialized();
  void OnNoAdsPurchased();

  EventToken initializedToken_ = 0;
  EventToken purchasedToken_ = 0;
};

}  // namespace tuft
