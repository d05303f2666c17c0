#pragma once
// The purchase service of the desktop build: a local store that sells the catalogue's products
// for nothing. It starts at its Start hook, handing its listener itself as the controller (or
// reporting NoProductsAvailable for an empty catalogue). A purchase opens a modal confirmation
// sheet, the canvas "Purchase Sheet" with the product's title and price and the buttons
// "Purchase Sheet/Buy" and "Purchase Sheet/Cancel": Buy reports the purchase processed, Cancel
// reports it failed with UserCancelled. A request while the sheet is open fails with
// ExistingPurchasePending; one for a product the catalogue lacks, with ProductUnavailable.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/PurchasingService.h"

namespace tuft {

class GameObject;

class DesktopPurchaseStore final : public Component, public StoreController {
  TUFT_COMPONENT(DesktopPurchaseStore)
 public:
  static constexpr const char* kSheetName = "Purchase Sheet";
  static constexpr int kSheetSortingOrder = 480;

  DesktopPurchaseStore() { UseFrameHooks(0); }
  // A copy sells the same products but has no listener and has not started.
  DesktopPurchaseStore(const DesktopPurchaseStore& other);

  // Before Start. The listener is not owned and must live as long as this component: keep both
  // on one object.
  void Configure(PurchaseListener* listener, std::vector<Product> products);

  bool IsInitialized() const { return initialized_; }
  bool IsSheetOpen() const { return sheet_.Get() != nullptr; }
  // As the sheet's Cancel: the open purchase fails with UserCancelled. Nothing without a sheet.
  void CancelSheet() { Answer(false); }
  // Purchases the listener answered with Pending and has not confirmed, by product identifier.
  const std::vector<std::string>& PendingPurchases() const { return pending_; }

  std::vector<Product> Products() const override { return products_; }
  const Product* FindProduct(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Product& product) override;

  void Start() override;
  void OnDestroy() override;

 private:
  void OpenSheet(const Product& product);
  void CloseSheet();
  void Answer(bool buy);

  PurchaseListener* listener_ = nullptr;
  std::vector<Product> products_;
  std::vector<std::string> pending_;
  std::optional<Product> offered_;  // the product on the open sheet
  Ref<GameObject> sheet_;
  bool initialized_ = false;
};

}  // namespace tuft
