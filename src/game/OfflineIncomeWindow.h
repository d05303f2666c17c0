#pragma once
// A one-button offline income window: shows an amount and pays it when the button is pressed.
// Shown only to a player who has passed the tutorial. A utility of the library; the game offers
// its offline income through OfflineIncomeController. Awake connects the button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;
class Text;

class OfflineIncomeWindow : public Component {
  TUFT_COMPONENT(OfflineIncomeWindow)
 public:
  static constexpr const char* kPlayerPassedTutorialKey = "PlayerPassedTutorial";

  OfflineIncomeWindow() { UseFrameHooks(0); }
  OfflineIncomeWindow(const OfflineIncomeWindow& other);

  Event<double> OnButtonEvent;  // the amount

  Ref<Text> countText;
  std::string countFormat = "{0}";
  Ref<Button> getButton;

  // Keeps the amount, writes it into the label and shows the window when the tutorial is passed.
  void InitWindow(double amount);
  double Cost() const { return cost; }

  void OnGetClick();

  void Awake() override;

 private:
  double cost = 0;
};

}  // namespace tuft
