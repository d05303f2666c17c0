/*
 * Turns an upgrade button into the purchase button for the no-ads product. Awake hides it and
 * subscribes to two store events: readiness shows the button with its price, and the purchase
 * hides it again. A click goes straight to the store and bypasses the upgrade logic of the base
 * class. The tokens kept from Awake let OnDestroy leave both events.
 */
#include "ui/PurchaseButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Text.h"
#include "services/ShopManager.h"

namespace tuft {

// The tokens are not copied and start at 0; otherwise destroying the copy would end the original's
// subscriptions.
PurchaseButton::PurchaseButton(const PurchaseButton& other)
    : UpgradeButton(other), shopManager(other.shopManager) {}

void PurchaseButton::Awake() {
  UpgradeButton::Awake();
  canBeMax = false;
  notUpgradeButton = true;
  // After an earlier purchase nothing is subscribed, so no store event can bring the button back.
  if (!ShopManager::IsNoAdsPurchased()) {
    shopManager = FindObjectOfType<ShopManager>(true);
    SetInteractable(true);
    Ref<PurchaseButton> self(this);
    initializedToken_ = ShopManager::Initialized.Add([self] {
      if (PurchaseButton* button = self.Get()) button->OnStoreInitialized();
    });
    purchasedToken_ = ShopManager::NoAdsPurchased.Add([self] {
      if (PurchaseButton* button = self.Get()) button->OnNoAdsPurchased();
    });
  }
  // Hiding must come before the readiness check below, or it would undo the showing done by
  // OnStoreInitialized.
  gameObject().SetActive(false);
  // The store may have become ready before this button was made: it said so only once.
  if (ShopManager* shop = shopManager.Get(); shop && shop->IsInitialized()) OnStoreInitialized();
}

void PurchaseButton::OnDestroy() {
  // A token of 0 means Awake never subscribed.
  if (initializedToken_ != 0) ShopManager::Initialized.Remove(initializedToken_);
  if (purchasedToken_ != 0) ShopManager::NoAdsPurchased.Remove(purchasedToken_);
  initializedToken_ = purchasedToken_ = 0;
}

void PurchaseButton::InitData(const std::shared_ptr<tuft::UpgradeData>& upgradeData) {
  UpgradeButton::InitData(upgradeData);
  // The first level's texts are used whatever the current level; without them the labels keep
  // their content.
  const LevelVisualData* visual = VisualAt(0);
  if (!visual) return;
  if (Text* label = title.Get()) label->SetText(Translated(visual->name));
  // An empty value list counts as 0 in the description.
  const double value = data && !data->values.empty() ? data->values.front() : 0.0;
  if (Text* label = description.Get()) label->SetText(DescriptionText(*visual, value));
  if (Text* label = levelText.Get()) label->SetText("");
  SetUpgradeSprite(visual->upgradeSprite);
}

void PurchaseButton::OnClick() {
  if (ShopManager* shop = shopManager.Get()) {
    shop->PurchaseNoAds();
  } else {
    Log::Warning(
        "[PurchaseButton - OnClick] No store in the scene: the no-ads product cannot be "
        "bought.");
  }
}

void PurchaseButton::OnStoreInitialized() {
  gameObject().SetActive(true);
  SetInteractable(true);
  if (Text* label = costText.Get(); label && shopManager) label->SetText(shopManager->NoAdsPrice());
}

void PurchaseButton::OnNoAdsPurchased() { gameObject().SetActive(false); }

TUFT_FIELDS(PurchaseButton, UpgradeButton) {
  fields.Field("shopManager", &PurchaseButton::shopManager);
}

}  // namespace tuft
