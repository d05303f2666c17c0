/*
 * Puts a confirmation window between a click and the purchase of the next field. OnClick only
 * opens the window, with texts that depend on HasFurtherField; its OK event arrives in OnConfirm,
 * which runs the base class click. QuietClick and RestartPermanent reach that click without the
 * window. The subscription is held as a pair, connectedWindow_ and okToken_, which Connect and
 * Disconnect change together.
 */
#include "ui/RestartUpgradeButton.h"

#include "boosters/OkWindow.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace tuft {

const char* const RestartUpgradeButton::kRestartDescription =
    "buing new field will reset your current progress\n\nbut it's definitely worth it!\n\n"
    "new grass, mush bigger profits & new drones";
const char* const RestartUpgradeButton::kRestartTitle = "You opened a new field!";
const char* const RestartUpgradeButton::kRestartOk = "let's go!";
const char* const RestartUpgradeButton::kComingSoonDescription =
    "we are constantly working on a new content for you!\n\n"
    "stay tuned and don\xE2\x80\x99t miss the update!\n\n:)";
const char* const RestartUpgradeButton::kComingSoonTitle = "coming soon!";
const char* const RestartUpgradeButton::kComingSoonOk = "ok!";

// The subscription pair is left out, so a copy's Disconnect cannot remove the original's listener.
RestartUpgradeButton::RestartUpgradeButton(const RestartUpgradeButton& other)
    : UpgradeButton(other), sprites(other.sprites), confirmWindow(other.confirmWindow) {}

void RestartUpgradeButton::Awake() {
  UpgradeButton::Awake();
  Connect();
  canBeMax = false;
}

void RestartUpgradeButton::OnDestroy() { Disconnect(); }

void RestartUpgradeButton::SetConfirmWindow(OkWindow* window) {
  confirmWindow = window;
  Connect();
}

void RestartUpgradeButton::Connect() {
  OkWindow* window = confirmWindow.Get();
  // Calling again for the same window changes nothing, so SetConfirmWindow followed by Awake does
  // not subscribe twice, and one OK does not buy twice.
  if (connectedWindow_.Get() == window && okToken_ != 0) return;
  Disconnect();
  if (!window) return;
  Ref<RestartUpgradeButton> self(this);
  okToken_ = window->OkClicked.Add([self] {
    if (RestartUpgradeButton* button = self.Get()) button->OnConfirm();
  });
  connectedWindow_ = window;
}

void RestartUpgradeButton::Disconnect() {
  // If the window was destroyed first there is nothing to unsubscribe from, and only the pair is
  // cleared.
  if (OkWindow* window = connectedWindow_.Get(); window && okToken_ != 0) {
    window->OkClicked.Remove(okToken_);
  }
  okToken_ = 0;
  connectedWindow_.Reset();
}

bool RestartUpgradeButton::HasFurtherField() const {
  // The size is cast to signed before subtracting, so an empty list gives -1 and no further field.
  // With 3 sprites, levels 0 and 1 have a further field and level 2 has none.
  return currentLevel < static_cast<std::int32_t>(sprites.size()) - 1;
}

void RestartUpgradeButton::OnClick() {
  // A disabled button leaves the click to the base class, with no haptic pulse or window from
  // here.
  if (!interactable) {
    UpgradeButton::OnClick();
    return;
  }
  Haptics::MediumImpact();
  OkWindow* window = confirmWindow.Get();
  if (!window) {
    Log::Warning(
        "[RestartUpgradeButton - OnClick] No confirmation window is set; the new field "
        "cannot be bought. Link one through SetConfirmWindow.");
    return;
  }
  const Localization& table = Localization::Instance();
  if (HasFurtherField()) {
    window->Show(table.TranslateOr(kRestartDescriptionTerm, kRestartDescription),
                 table.TranslateOr(kRestartTitleTerm, kRestartTitle),
                 table.TranslateOr(kRestartOkTerm, kRestartOk));
  } else {
    window->Show(table.TranslateOr(kComingSoonDescriptionTerm, kComingSoonDescription),
                 table.TranslateOr(kComingSoonTitleTerm, kComingSoonTitle),
                 table.TranslateOr(kComingSoonOkTerm, kComingSoonOk));
  }
}

void RestartUpgradeButton::OnConfirm() {
  // The same OK event also closes the coming-soon window, so the check is repeated here to keep
  // that OK from buying.
  if (HasFurtherField()) UpgradeButton::OnClick();
}

void RestartUpgradeButton::QuietClick() { OnConfirm(); }

void RestartUpgradeButton::RestartPermanent() {
  if (!HasFurtherField()) return;
  // Enabled first so that the click meets an enabled button. The base click is called by name
  // because this class's own OnClick would open the window.
  SetInteractable(true);
  UpgradeButton::OnClick();
}

void RestartUpgradeButton::SetCurrentLevelSprite() {
  const LevelVisualData* visual = VisualAt(currentLevel);
  if (!visual) {
    Log::Error("[RestartUpgradeButton - SetCurrentLevelSprite] Not found current Visual Data.");
    return;
  }
  const auto index = static_cast<std::size_t>(currentLevel);
  // A level without a value counts as 0, so its description shows 1; a stored value of 2 shows 3.
  const double value = data && index < data->values.size() ? data->values[index] : 0.0;
  if (Text* label = description.Get()) label->SetText(DescriptionText(*visual, value + 1));
}

TUFT_FIELDS(RestartUpgradeButton, UpgradeButton) {
  fields.Field("confirmWindow", &RestartUpgradeButton::confirmWindow);
}

}  // namespace tuft
