#pragma once
// The desktop store's confirmation sheet: a canvas over the game (named by `name`) with a shade
// that takes every press, a panel with the product's title and price, and the buttons "Buy" and
// "Cancel" as direct children of the canvas, so that automation reaches them as "<name>/Buy" and
// "<name>/Cancel". Captions are the translation terms "buy" and "cancel" (English by default).
#include <functional>
#include <string>

#include "engine/platform/PurchasingTypes.h"

namespace tuft {

class GameObject;
class Scene;

inline constexpr const char* kPurchaseSheetBuyName = "Buy";
inline constexpr const char* kPurchaseSheetCancelName = "Cancel";

struct PurchaseSheetActions {
  std::function<void()> buy;
  std::function<void()> cancel;
};

// The sheet's root, in `scene` (the active scene when null), at the given canvas sorting order.
GameObject* BuildPurchaseSheet(const std::string& name, Scene* scene, int sortingOrder,
                               const Product& product, PurchaseSheetActions actions);

}  // namespace tuft
