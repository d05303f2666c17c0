#include "ui/UpgradeButtonFactory.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/PurchaseButton.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/UpgradeButton.h"

namespace tuft {
namespace {

const Color kPlateColor(0.98f, 0.95f, 0.86f, 1);
const Color kInkColor(0.16f, 0.22f, 0.12f, 1);
const Color kPriceInkColor(1, 1, 1, 1);
const Color kActiveTint = Color::White();
const Color kInactiveTint(0.58f, 0.58f, 0.58f, 1);
constexpr Vector2 kPictureSize{90, 90};
constexpr Vector2 kBuySize{118, 86};
constexpr float kTextLeft = 112;
constexpr float kTextWidth = 270;

Color BuyColor(UpgradeButtonFactory::Kind kind) {
  switch (kind) {
    case UpgradeButtonFactory::Kind::Restart:
      return Color(0.93f, 0.64f, 0.14f, 1);
    case UpgradeButtonFactory::Kind::Purchase:
      return Color(0.27f, 0.52f, 0.84f, 1);
    case UpgradeButtonFactory::Kind::Plain:
      break;
  }
  return Color(0.33f, 0.66f, 0.26f, 1);
}

// A caption that never takes presses: they go to the clickable part below it.
Text* AddLabel(Transform& parent, std::string name, int fontSize, TextAnchor alignment,
               Color color) {
  Text* label = UiFactory::CreateText(std::move(name), parent, "", fontSize);
  label->SetAlignment(alignment);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

// A caption at the plate's left column, placed by its upper-left corner below the top edge.
Text* AddColumnLabel(Transform& plate, std::string name, int fontSize, float top, float height) {
  Text* label = AddLabel(plate, std::move(name), fontSize, TextAnchor::UpperLeft, kInkColor);
  RectTransform::Of(label->gameObject())
      .Place({0, 1}, {0, 1}, {0, 1}, {kTextWidth, height}, {kTextLeft, -top});
  return label;
}

// A child filling its parent, holding one centred caption that fills it too.
Text* AddFilledCaption(Transform& parent, std::string objectName, std::string captionName,
                       int fontSize, GameObject*& holder) {
  holder = UiFactory::CreateObject(std::move(objectName), parent);
  RectTransform::Of(*holder).Stretch();
  Text* caption = AddLabel(holder->transform(), std::move(captionName), fontSize,
                           TextAnchor::MiddleCenter, kPriceInkColor);
  RectTransform::Of(caption->gameObject()).Stretch();
  caption->SetResizeTextForBestFit(true);
  caption->SetResizeTextSizes(12, fontSize);
  return caption;
}

// The engine's own press tint would overwrite the enabled look, which the upgrade button owns.
Button* MakeClickable(GameObject& object) { return object.AddComponent<Button>(); }

UpgradeButton* AddButtonComponent(GameObject& root, UpgradeButtonFactory::Kind kind) {
  switch (kind) {
    case UpgradeButtonFactory::Kind::Restart:
      return root.AddComponent<RestartUpgradeButton>();
    case UpgradeButtonFactory::Kind::Purchase:
      return root.AddComponent<PurchaseButton>();
    case UpgradeButtonFactory::Kind::Plain:
      break;
  }
  return root.AddComponent<UpgradeButton>();
}

}  // namespace

UpgradeButtonFactory::Kind UpgradeButtonFactory::KindFor(UpgradeType type) {
  if (type == UpgradeType::Restart) return Kind::Restart;
  if (type == UpgradeType::NoAds) return Kind::Purchase;
  return Kind::Plain;
}

UpgradeButton* UpgradeButtonFactory::CreateTemplate(Kind kind, std::string name) {
  GameObject* root = GameObject::CreateTemplate(std::move(name));
  RectTransform::Of(*root).SetSizeDelta(kButtonSize);
  root->AddComponent<Image>()->SetColor(kPlateColor);
  Button* plate = MakeClickable(*root);
  Transform& frame = root->transform();

  Image* picture = UiFactory::CreateImage("Picture", frame, Color::White(), kPictureSize);
  picture->SetRaycastTarget(false);
  picture->SetPreserveAspect(true);
  RectTransform::Of(picture->gameObject())
      .Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, kPictureSize, {10, 0});

  Text* title = AddColumnLabel(frame, "Title", 22, 8, 30);
  Text* description = AddColumnLabel(frame, "Description", 15, 40, 44);
  description->SetResizeTextForBestFit(true);
  description->SetResizeTextSizes(10, 15);
  Text* level = AddColumnLabel(frame, "Level", 14, 86, 20);

  Image* buyPlate = UiFactory::CreateImage(kBuyName, frame, BuyColor(kind), kBuySize);
  RectTransform::Of(buyPlate->gameObject())
      .Place({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kBuySize, {-10, 0});
  Button* buy = MakeClickable(buyPlate->gameObject());
  GameObject* leveling = nullptr;
  GameObject* maxLevel = nullptr;
  Text* cost = AddFilledCaption(buyPlate->transform(), "Leveling", "Cost", 24, leveling);
  Text* last = AddFilledCaption(buyPlate->transform(), "MaxLevel", "MaxLevelText", 22, maxLevel);
  const Localization& table = Localization::Instance();
  last->SetText(kind == Kind::Restart
                    ? table.TranslateOr(RestartUpgradeButton::kComingSoonTitleTerm,
                                        RestartUpgradeButton::kComingSoonTitle)
                    : table.TranslateOr(kMaxLevelTerm, kMaxLevelDefault));
  maxLevel->SetActive(false);

  UpgradeButton* button = AddButtonComponent(*root, kind);
  button->buttons = {plate, buy};
  button->costText = cost;
  button->levelText = level;
  button->title = title;
  button->description = description;
  button->leveling = leveling;
  button->maxLevel = maxLevel;
  button->upgradeImage = picture;
  button->activeColor = kActiveTint;
  button->deactiveColor = kInactiveTint;
  return button;
}

}  // namespace tuft
