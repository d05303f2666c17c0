#pragma once
// A modal confirmation with one answer. Shown by activating its object, hidden by deactivating
// it; unlike the choice window it sends nothing to the host bridge. Its cancel buttons (a cancel
// caption, the shade around the panel) and the back key (through WindowKeys) close it without an
// answer, so a slip changes nothing.
#include <string>
#include <vector>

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
  Event<> CancelClicked;  // the window was dismissed without an answer

  // Designer links, inside the window's tree; set before the component wakes.
  Ref<Button> okWindow;
  Ref<Text> descriptionText, labelText, okButtonText;
  std::vector<Ref<Button>> cancelButtons;  // may be empty

  // When not yet shown: shows it and sets each non-empty text into its label.
  void Show(const std::string& text = "", const std::string& label = "",
            const std::string& okText = "");
  void Close();
  bool IsShow() const;

  // Closes and raises OkClicked, shown or not.
  void OnOkClick();
  // Closes a shown window and raises CancelClicked; nothing while hidden.
  void OnCancelClick();

  // Connects the buttons' clicks; runs at the first showing of a window that starts hidden.
  void Awake() override;
};

}  // namespace tuft
