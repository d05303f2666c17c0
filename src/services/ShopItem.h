#pragma once
// One product of the in-app store as the scene sets it: its identifier on each store and its kind.
#include <string>

#include "engine/platform/PurchasingTypes.h"

namespace tuft {

struct ShopItem {
  std::string shopItemIDIos;
  std::string shopItemIDAndroid;
  tuft::ProductType productType = tuft::ProductType::NonConsumable;

  // The iOS identifier on iOS, the Android one everywhere else.
  std::string ShopItemID() const;
  tuft::ProductType ProductType() const { return productType; }
};

}  // namespace tuft
