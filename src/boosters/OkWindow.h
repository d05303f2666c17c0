#pragma once
// A modal one-button confirmation. Shown by activating its object, hidden by deactivating it;
// unlike the choice window it sends nothing to the host bridge.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;
class Text;

class OkWindow : public Component {
  TUFT_COMPONENT(OkWindow)
 public:
  OkWindow() { UseFrameHooks(0); }
  OkWindow(const OkWindow& other);

  Event<> OkClicked;

  // Designer links, inside the window's tree; set before the component wakes.
  Ref<Button> okWindow;
  Ref<Text> descriptionText, labelText, okButtonText;

  // When not yet shown: shows it and sets each non-empty text into its label.
  void Show(const std::string& text = "", const std::string& label = "",
            const std::string& okText = "");
  void Close();
  bool IsShow() const;

  // Closes and raises OkClicked, shown or not.
  void OnOkClick();

  // Connects the button's click; runs at the first showing of a window that starts hidden.
  void Awake() override;
};

}  // namespace tuft
