/*
 * Runs a one-answer dialog by switching its object on and off, so the object's active flag is the
 * one record of whether it is shown. Awake ties the buttons to the two click handlers. Each
 * handler hides the window before it raises its event, so a listener may call Show again at once.
 */
#include "boosters/OkWindow.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tuft {

// The two events are left out, so a clone starts without the listeners of its source.
OkWindow::OkWindow(const OkWindow& other)
    : Component(other),
      okWindow(other.okWindow),
      descriptionText(other.descriptionText),
      labelText(other.labelText),
      okButtonText(other.okButtonText),
      cancelButtons(other.cancelButtons) {}

void OkWindow::Show(const std::string& text, const std::string& label, const std::string& okText) {
  if (IsShow()) return;
  gameObject().SetActive(true);
  const std::pair<Text*, const std::string*> targets[] = {
      {descriptionText.Get(), &text}, {labelText.Get(), &label}, {okButtonText.Get(), &okText}};
  for (const auto& [target, value] : targets) {
    // An empty argument leaves the label as it was, which may be the text of an earlier Show.
    if (target && !value->empty()) target->SetText(*value);
  }
}

void OkWindow::Close() {
  if (IsShow()) gameObject().SetActive(false);
}

bool OkWindow::IsShow() const { return HasOwner() && gameObject().ActiveSelf(); }

void OkWindow::OnOkClick() {
  Haptics::MediumImpact();
  Close();
  OkClicked.Invoke();
}

void OkWindow::OnCancelClick() {
  if (!IsShow()) return;
  Close();
  CancelClicked.Invoke();
}

void OkWindow::Awake() {
  if (Button* button = okWindow.Get()) button->onClick.Add(this, &OkWindow::OnOkClick);
  for (const Ref<Button>& part : cancelButtons) {
    if (Button* button = part.Get()) button->onClick.Add(this, &OkWindow::OnCancelClick);
  }
}

TUFT_FIELDS(OkWindow, Component) {
  fields.Field("okWindow", &OkWindow::okWindow);
  fields.Field("descriptionText", &OkWindow::descriptionText);
  fields.Field("labelText", &OkWindow::labelText);
  fields.Field("okButtonText", &OkWindow::okButtonText);
  fields.Field("cancelButtons", &OkWindow::cancelButtons);
}

}  // namespace tuft
