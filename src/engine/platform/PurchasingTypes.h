#pragma once
// The vocabulary shared by the game and an in-app purchase service: product kinds, the reasons a
// purchase or the service's start can fail, and a product as the service describes it.
#include <optional>
#include <string>
#include <string_view>

namespace tuft {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// What the listener answers for a processed purchase: Complete lets the service close the
// transaction; Pending keeps it open until the controller's ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

struct Product {
  std::string id;  // the store's identifier on the running platform
  ProductType type = ProductType::NonConsumable;
  std::string title;
  std::string localizedPriceString;  // e.g. "$2.99", in the player's language
  bool availableToPurchase = true;
};

// Member names, as the log and the toasts show them.
std::string_view ToString(ProductType type);
std::string_view ToString(PurchaseFailureReason reason);
std::string_view ToString(InitializationFailureReason reason);
std::optional<ProductType> ParseProductType(std::string_view name);

}  // namespace tuft
