/*
 * Turns the purchase enums into text and reads a product type back from text. Product types go
 * through one table used in both directions, so writing and parsing cannot drift apart. The two
 * failure enums are only ever written, so plain switches serve them.
 */
#include "engine/platform/PurchasingTypes.h"

#include <array>
#include <utility>

namespace tuft {
namespace {

// A new product type needs a row here: without one it is written as "Unknown" and cannot be
// parsed.
constexpr std::array<std::pair<ProductType, std::string_view>, 3> kProductTypes{{
    {ProductType::Consumable, "Consumable"},
    {ProductType::NonConsumable, "NonConsumable"},
    {ProductType::Subscription, "Subscription"},
}};

}  // namespace

std::string_view ToString(ProductType type) {
  for (const auto& [member, name] : kProductTypes) {
    if (member == type) return name;
  }
  return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "Unknown";
}

std::string_view ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

// The match is exact and case-sensitive: "consumable" gives nullopt, and so does the "Unknown"
// that ToString falls back to.
std::optional<ProductType> ParseProductType(std::string_view name) {
  for (const auto& [member, memberName] : kProductTypes) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

}  // namespace tuft
