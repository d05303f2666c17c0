#pragma once
// The keys a desktop player expects of the game's window. Escape (the back key) closes the
// topmost window of the game: the purchase sheet, which is modal over everything, else the shown
// reward choice, confirmation or rating window on the highest canvas (the later one in the scene
// on a tie); a reward choice closes with its plain answer and a confirmation with its cancel, so
// whatever waits on the window hears an answer. With no window open it folds the options. F12
// saves a screenshot through the scene's ScreenshotTaker. (F11, full screen, is the window's own.)
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class ScreenshotTaker;
class Toggle;

class WindowKeys : public Component {
  TUFT_COMPONENT(WindowKeys)
 public:
  WindowKeys() { UseFrameHooks(kUpdate); }

  Ref<Toggle> optionsToggle;              // the options corner's gear
  Ref<ScreenshotTaker> screenshotTaker;  // F12; none: the key does nothing

  // What one press of Escape does; false when there was nothing to close or fold.
  bool CloseTopmost();

  void Update() override;
};

}  // namespace tuft
