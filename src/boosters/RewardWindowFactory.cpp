#include "boosters/RewardWindowFactory.h"

#include <utility>

#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tuft {

namespace {

const Color kPanelColor(0.16f, 0.29f, 0.16f, 0.96f);
const Color kPlainButtonColor(0.85f, 0.85f, 0.80f, 1);
const Color kRewardButtonColor(0.98f, 0.74f, 0.18f, 1);
constexpr Vector2 kPanelSize{860, 760};
constexpr Vector2 kButtonSize{360, 150};

// The window's root fills the canvas; its blocker and panel are children. The root is hidden
// before its window component is added, so that the component wakes (and connects its buttons)
// at the first showing, once its links are set.
GameObject& BuildFrame(Transform& canvas, std::string name, Transform*& panel,
                       Image** blocker = nullptr) {
  GameObject* root = UiFactory::CreateObject(std::move(name), canvas);
  root->SetActive(false);
  RectTransform::Of(*root).Stretch();
  Image* shade = UiFactory::CreateBlocker("Blocker", root->transform());
  if (blocker) *blocker = shade;
  Image* back = UiFactory::CreateImage("Panel", root->transform(), kPanelColor, kPanelSize);
  panel = &back->transform();
  return *root;
}

Text* AddText(Transform& panel, std::string name, std::string text, int fontSize, float y,
              float height) {
  Text* label = UiFactory::CreateText(std::move(name), panel, std::move(text), fontSize,
                                      {kPanelSize.x - 80, height});
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  RectTransform::Of(label->gameObject()).SetAnchoredPosition({0, y});
  return label;
}

Button* AddButton(Transform& panel, std::string name, std::string caption, Color color, float x) {
  Button* button =
      UiFactory::CreateButton(std::move(name), panel, std::move(caption), kButtonSize, 40);
  if (Image* image = button->gameObject().GetComponent<Image>()) image->SetColor(color);
  RectTransform::Of(button->gameObject()).SetAnchoredPosition({x, -250});
  return button;
}

// A longer text (another language, a designer's body) shrinks to its box instead of losing lines.
void FitToBox(Text& label) {
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(20, label.FontSize());
}

Text* CaptionOf(Button& button) { return button.gameObject().GetComponentInChildren<Text>(true); }

}  // namespace

std::string TranslatedOr(std::string_view term, std::string_view englishDefault) {
  return Localization::Instance().TranslateOr(term, englishDefault);
}

SimpleAndRewardWindow* BuildRewardWindow(Transform& canvas, std::string name) {
  Transform* panel = nullptr;
  GameObject& root = BuildFrame(canvas, std::move(name), panel);
  auto* window = root.AddComponent<SimpleAndRewardWindow>();
  window->labelText =
      AddText(*panel, "Label", TranslatedOr("reward_window_title", "Reward"), 64, 280, 110);
  FitToBox(*window->labelText);
  window->descriptionText =
      AddText(*panel, "Description",
              TranslatedOr("reward_window_description", "Take it now, or watch a video for more."),
              40, 40, 260);
  FitToBox(*window->descriptionText);
  Button* simple = AddButton(*panel, "SimpleButton", TranslatedOr("collect", "Collect"),
                             kPlainButtonColor, -200);
  Button* reward = AddButton(*panel, "RewardButton", TranslatedOr("collect_x2", "Collect x2"),
                             kRewardButtonColor, 200);
  window->simpleButton = simple;
  window->rewardButton = reward;
  window->simpleButtonText = CaptionOf(*simple);
  window->rewardButtonText = CaptionOf(*reward);
  return window;
}

OkWindow* BuildOkWindow(Transform& canvas, std::string name) {
  Transform* panel = nullptr;
  Image* shade = nullptr;
  GameObject& root = BuildFrame(canvas, std::move(name), panel, &shade);
  auto* window = root.AddComponent<OkWindow>();
  window->labelText =
      AddText(*panel, "Label", TranslatedOr("ok_window_title", "Notice"), 64, 280, 110);
  FitToBox(*window->labelText);
  // A confirmation explains what it is about to do, often in several paragraphs: the body takes
  // the height down to the buttons.
  window->descriptionText = AddText(*panel, "Description", "", 40, 30, 390);
  FitToBox(*window->descriptionText);
  Button* cancel = AddButton(*panel, "CancelButton", TranslatedOr("cancel", "Cancel"),
                             kPlainButtonColor, -200);
  Button* ok = AddButton(*panel, "OkButton", TranslatedOr("ok", "OK"), kRewardButtonColor, 200);
  window->okWindow = ok;
  window->okButtonText = CaptionOf(*ok);
  // A press beside the panel is a change of mind too.
  Button* outside = shade->gameObject().AddComponent<Button>();
  window->cancelButtons = {cancel, outside};
  return window;
}

}  // namespace tuft
