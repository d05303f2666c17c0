#pragma once
// The two sides of an in-app purchase service. The service is started with a listener and a
// catalogue; when it is ready it hands the listener its controller, through which the game asks
// for prices and starts purchases. Every callback arrives on the main thread, never inside the
// call that caused it unless the service says otherwise.
#include <string>
#include <vector>

#include "engine/platform/PurchasingTypes.h"

namespace tuft {

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual std::vector<Product> Products() const = 0;
  // nullptr for an identifier the catalogue does not hold.
  virtual const Product* FindProduct(const std::string& productId) const = 0;
  // Starts the purchase; the outcome arrives as ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Closes a transaction that ProcessPurchase answered with Pending.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  // The controller stays valid for as long as the service that made it.
  virtual void OnInitialized(StoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchasedProduct) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace tuft
