#pragma once
// The new-field upgrade's button: an enabled click asks for confirmation in a window first (the
// new-field texts while a further field exists, the coming-soon texts after the last one), and
// only the window's OK buys. It stays enabled at its last level (canBeMax is off), so that the
// coming-soon window can still be opened. Its description shows the next field's number.
//
// Hooks: Awake extends the plain creation step with the window subscription.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "ui/UpgradeButton.h"

namespace tuft {

class OkWindow;

class RestartUpgradeButton final : public UpgradeButton {
  TUFT_COMPONENT(RestartUpgradeButton)
 public:
  // Terms of the window texts and their defaults when the table has no translation.
  static constexpr const char* kRestartDescriptionTerm = "restart_window_description";
  static constexpr const char* kRestartTitleTerm = "restart_window_title";
  static constexpr const char* kRestartOkTerm = "restart_window_ok";
  static constexpr const char* kComingSoonDescriptionTerm = "coming_soon_window_description";
  static constexpr const char* kComingSoonTitleTerm = "coming_soon_window_title";
  static constexpr const char* kComingSoonOkTerm = "coming_soon_window_ok";
  static const char* const kRestartDescription;
  static const char* const kRestartTitle;
  static const char* const kRestartOk;
  static const char* const kComingSoonDescription;
  static const char* const kComingSoonTitle;
  static const char* const kComingSoonOk;

  RestartUpgradeButton() = default;
  // A copy listens to no window until it wakes.
  RestartUpgradeButton(const RestartUpgradeButton& other);

  // One picture per field; only the count matters: a further field exists while the current
  // level is below count - 1.
  std::vector<std::shared_ptr<Sprite>> sprites;
  Ref<OkWindow> confirmWindow;

  // Stores the window and listens to its OK (nothing for null).
  void SetConfirmWindow(OkWindow* window);
  // The confirmation without the window: the plain click while a further field exists.
  void QuietClick();
  // Enables the button and clicks it without the window, while a further field exists.
  void RestartPermanent();
  bool HasFurtherField() const;

  void Awake() override;
  void OnDestroy() override;
  void SetCurrentLevelSprite() override;
  void OnClick() override;

 private:
  void OnConfirm();
  void Connect();
  void Disconnect();

  Ref<OkWindow> connectedWindow_;
  EventToken okToken_ = 0;
};

}  // namespace tuft
