/*
 * Shows an amount with a single button and announces it when the button is pressed. InitWindow
 * stores the amount that OnGetClick later sends through OnButtonEvent, so it has to run before the
 * click.
 */
#include "game/OfflineIncomeWindow.h"

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AbbrevationUtility.h"
#include "utilities/StringExtension.h"

namespace tuft {

// The amount and the listeners of OnButtonEvent are not taken over; the copy starts with a cost of
// 0.
OfflineIncomeWindow::OfflineIncomeWindow(const OfflineIncomeWindow& other)
    : Component(other),
      countText(other.countText),
      countFormat(other.countFormat),
      getButton(other.getButton) {}

void OfflineIncomeWindow::Awake() {
  if (Button* button = getButton.Get()) button->onClick.Add(this, &OfflineIncomeWindow::OnGetClick);
}

void OfflineIncomeWindow::InitWindow(double amount) {
  cost = amount;
  if (Text* label = countText.Get()) {
    label->SetText(
        StringExtension::FormatWith(countFormat, AbbrevationUtility::AbbreviateNumber(amount)));
  }
  // Without a stored entry the default of 0 keeps the window from being activated, yet the amount
  // and label are already set. A window that is already visible is not hidden here.
  if (PlayerPrefs::GetInt(kPlayerPassedTutorialKey, 0) == 1) gameObject().SetActive(true);
}

void OfflineIncomeWindow::OnGetClick() {
  OnButtonEvent.Invoke(cost);
  if (SoundsController* sounds = SoundsController::Instance()) {
    sounds->Play(SoundType::WindowButtonClick);
  }
  gameObject().SetActive(false);
}

TUFT_FIELDS(OfflineIncomeWindow, Component) {
  fields.Field("countText", &OfflineIncomeWindow::countText);
  fields.Field("countFormat", &OfflineIncomeWindow::countFormat);
  fields.Field("getButton", &OfflineIncomeWindow::getButton);
}

}  // namespace tuft
