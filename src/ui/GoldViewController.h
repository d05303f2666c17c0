#pragma once
// A label that shows one single-precision amount abbreviated.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace tuft {

class Text;

class GoldViewController : public Component {
  TUFT_COMPONENT(GoldViewController)
 public:
  GoldViewController() { UseFrameHooks(0); }

  Ref<Text> text;  // may be absent

  float ViewGold() const { return viewGold; }
  // Stores the value and, when the label is present, shows it abbreviated with capitals.
  void SetViewGold(float value);


 private:
  float viewGold = 0;
};

}  // namespace tuft
