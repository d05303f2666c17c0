/*
 * Builds the confirmation sheet for one product as a tree of UI objects and hands back its root.
 * The shade, the panel and both buttons hang from the canvas, while the three text lines hang from
 * the panel. The caller's two actions end up in the buttons' click events. Nothing here closes the
 * sheet or keeps a pointer to it, so that is up to whoever holds the returned object.
 */
#include "engine/platform/PurchaseSheet.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/RoundedBoxSprite.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tuft {
namespace {

constexpr Vector2 kPanelSize{860, 620};
constexpr Vector2 kButtonSize{340, 130};
// Measured on the canvas, not in the panel, because the buttons are children of the canvas: a
// panel that is moved or resized does not take them along.
constexpr float kButtonY = -190;
const Color kPanelColor(0.97f, 0.97f, 0.95f, 1);
const Color kTitleColor(0.1f, 0.1f, 0.12f);
const Color kNoteColor(0.4f, 0.4f, 0.42f);
const Color kBuyColor(0.18f, 0.55f, 0.95f);
const Color kCancelColor(0.86f, 0.86f, 0.84f);

// Falls back to the English text only when the lookup fails; a translation that is found is used
// as it is.
std::string Translated(std::string_view term, std::string_view english) {
  std::string text;
  return Localization::Instance().TryGetTranslation(term, text) ? text : std::string(english);
}

Text* AddLabel(Transform& panel, const char* name, std::string text, int fontSize, float y,
               Color color) {
  // The box leaves 40 units free on each side of the panel (860 - 80 = 780) and grows with the
  // font: size 60 gives a height of 144.
  Text* label = UiFactory::CreateText(name, panel, std::move(text), fontSize,
                                      {kPanelSize.x - 80, static_cast<float>(fontSize) * 2.4f});
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  RectTransform::Of(label->gameObject()).SetAnchoredPosition({0, y});
  return label;
}

void AddButton(Transform& root, const char* name, std::string caption, Color color,
               Color captionColor, float x, std::function<void()> action) {
  Button* button = UiFactory::CreateButton(name, root, std::move(caption), kButtonSize, 44);
  // The image and the label are both optional here: a button lacking either still gets its
  // position and its action.
  if (Image* image = button->GetComponent<Image>()) {
    image->SetColor(color);
    image->SetSprite(RoundedBoxSprite(static_cast<int>(kButtonSize.x),
                                      static_cast<int>(kButtonSize.y), 28));
  }
  if (Text* label = button->gameObject().GetComponentInChildren<Text>(true)) {
    label->SetColor(captionColor);
  }
  RectTransform::Of(button->gameObject()).SetAnchoredPosition({x, kButtonY});
  button->onClick.Add(std::move(action));
}

}  // namespace

GameObject* BuildPurchaseSheet(const std::string& name, Scene* scene, int sortingOrder,
                               const Product& product, PurchaseSheetActions actions) {
  Canvas* canvas = UiFactory::CreateCanvas(name, scene, {1080, 1920}, 0, sortingOrder);
  // Opened over a window of any shape, the sheet keeps its whole design shape inside the window.
  canvas->GetComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  Transform& root = canvas->transform();
  UiFactory::CreateBlocker("Shade", root, Color(0, 0, 0, 0.6f));
  Image* panel = UiFactory::CreateImage("Panel", root, kPanelColor, kPanelSize);
  panel->SetSprite(
      RoundedBoxSprite(static_cast<int>(kPanelSize.x), static_cast<int>(kPanelSize.y), 44));
  Transform& body = panel->transform();
  // A product without a title is shown by its store identifier, so the line is not left blank.
  AddLabel(body, "Title", product.title.empty() ? product.id : product.title, 60, 200,
           kTitleColor);
  AddLabel(body, "Price", product.localizedPriceString, 72, 70, kTitleColor);
  AddLabel(body, "Note",
           Translated("purchase_sheet_note", "Desktop store: nothing is charged."), 32, -50,
           kNoteColor);
  // Only the caption is translated. The object's name is a constant, so its path stays the same in
  // every language.
  AddButton(root, kPurchaseSheetBuyName, Translated("buy", "Buy"), kBuyColor, Color::White(), 190,
            std::move(actions.buy));
  AddButton(root, kPurchaseSheetCancelName, Translated("cancel", "Cancel"), kCancelColor, kTitleColor, -190,
            std::move(actions.cancel));
  return &canvas->gameObject();
}

}  // namespace tuft
