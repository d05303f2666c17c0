/*
 * Runs purchases against a local product list and reports their outcome to a listener. Configure
 * supplies both, Start marks the store ready, and InitiatePurchase checks a request before
 * OpenSheet shows the confirmation. The sheet's buttons come back through Answer, which closes the
 * sheet and then tells the listener. If the listener replies Pending, the identifier waits in
 * pending_ until ConfirmPendingPurchase removes it.
 */
#include "engine/platform/DesktopPurchaseStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PurchaseSheet.h"

namespace tuft {
namespace {

constexpr const char* kLogPrefix = "[DesktopPurchaseStore] ";

}  // namespace

// The open sheet, the offered product and the pending list are left out too, so destroying a copy
// cannot close the original's sheet.
DesktopPurchaseStore::DesktopPurchaseStore(const DesktopPurchaseStore& other)
    : Component(other), products_(other.products_) {}

void DesktopPurchaseStore::Configure(PurchaseListener* listener, std::vector<Product> products) {
  listener_ = listener;
  products_ = std::move(products);
}

// The pointer leads into products_, so it is good only until the next Configure.
const Product* DesktopPurchaseStore::FindProduct(const std::string& productId) const {
  const auto found = std::find_if(products_.begin(), products_.end(),
                                  [&](const Product& product) { return product.id == productId; });
  return found == products_.end() ? nullptr : &*found;
}

void DesktopPurchaseStore::Start() {
  if (!listener_) {
    Log::Error(std::string(kLogPrefix) +
               "No listener was configured, so the store does not start; call Configure before "
               "the first frame.");
    return;
  }
  if (products_.empty()) {
    // initialized_ stays false here, so later requests fail with PurchasingUnavailable.
    listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  // Set before OnInitialized, so that the listener can start a purchase from inside that callback.
  initialized_ = true;
  Log::Info(std::string(kLogPrefix) + "Ready with " + std::to_string(products_.size()) +
            (products_.size() == 1 ? " product." : " products."));
  listener_->OnInitialized(*this);
}

void DesktopPurchaseStore::InitiatePurchase(const std::string& productId) {
  if (!listener_) return;
  const Product* product = FindProduct(productId);
  // A product missing from the list is reported as a blank Product carrying just the requested
  // identifier. Before a successful Start the reason is PurchasingUnavailable, whether or not the
  // product exists. Availability is tested ahead of the open sheet, so an unavailable product gets
  // ProductUnavailable even while another purchase is on screen.
  if (!initialized_ || !product || !product->availableToPurchase) {
    Product unknown;
    unknown.id = productId;
    listener_->OnPurchaseFailed(product ? *product : unknown,
                                initialized_ ? PurchaseFailureReason::ProductUnavailable
                                             : PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (IsSheetOpen()) {
    listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  OpenSheet(*product);
}

void DesktopPurchaseStore::ConfirmPendingPurchase(const Product& product) {
  const auto found = std::find(pending_.begin(), pending_.end(), product.id);
  if (found == pending_.end()) {
    Log::Warning(std::string(kLogPrefix) + "No pending purchase of \"" + product.id +
                 "\" to confirm.");
    return;
  }
  // Removes one entry: a product pending twice needs two confirmations.
  pending_.erase(found);
  Log::Info(std::string(kLogPrefix) + "Purchase of \"" + product.id + "\" confirmed.");
}

void DesktopPurchaseStore::OpenSheet(const Product& product) {
  offered_ = product;
  // The buttons hold a Ref and look the store up at each press, so a press that finds no store
  // does nothing.
  const Ref<DesktopPurchaseStore> self(this);
  PurchaseSheetActions actions{[self] {
                                 if (DesktopPurchaseStore* store = self.Get()) store->Answer(true);
                               },
                               [self] {
                                 if (DesktopPurchaseStore* store = self.Get()) store->Answer(false);
                               }};
  sheet_ = BuildPurchaseSheet(kSheetName, gameObject().GetScene(), kSheetSortingOrder, product,
                              std::move(actions));
  Log::Info(std::string(kLogPrefix) + "Confirm the purchase of \"" + product.id + "\" (" +
            product.localizedPriceString + ").");
}

void DesktopPurchaseStore::CloseSheet() {
  if (GameObject* sheet = sheet_.Get()) {
    sheet->SetActive(false);
    Destroy(sheet);
  }
  // Makes IsSheetOpen false at once, whenever Destroy takes effect; a purchase started from the
  // listener's callback needs that.
  sheet_.Reset();
}

// The sheet goes before the listener hears the outcome, so that a listener may start the next
// purchase from its callback.
void DesktopPurchaseStore::Answer(bool buy) {
  // A second press, or CancelSheet without a sheet, ends here, so one offer gets one answer.
  if (!offered_ || !IsSheetOpen()) return;
  // Copied because offered_ is cleared next and may be filled again by a purchase the listener
  // starts in its callback.
  const Product product = *offered_;
  offered_.reset();
  CloseSheet();
  if (!listener_) return;
  if (!buy) {
    Log::Info(std::string(kLogPrefix) + "Purchase of \"" + product.id + "\" cancelled.");
    listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    return;
  }
  // The identifier joins pending_ after ProcessPurchase returns, so confirming this purchase has
  // to come later than that call.
  if (listener_->ProcessPurchase(product) == PurchaseProcessingResult::Pending) {
    pending_.push_back(product.id);
    Log::Info(std::string(kLogPrefix) + "Purchase of \"" + product.id +
              "\" awaits confirmation.");
    return;
  }
  Log::Info(std::string(kLogPrefix) + "Purchase of \"" + product.id + "\" complete.");
}

// Goes straight to CloseSheet, not through Answer: an open purchase ends without a call to the
// listener, which may be going away with the same object.
void DesktopPurchaseStore::OnDestroy() { CloseSheet(); }

TUFT_FIELDS(DesktopPurchaseStore, Component) {}

}  // namespace tuft
