/*
 * Picks a product's identifier by the running platform, at each call.
 */
#include "services/ShopItem.h"

#include "services/HostPlatform.h"

namespace tuft {

std::string ShopItem::ShopItemID() const {
  return HostPlatform::IsIOS() ? shopItemIDIos : shopItemIDAndroid;
}

}  // namespace tuft
