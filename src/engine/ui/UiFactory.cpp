/*
 * Assembles ready-made interface objects out of engine components. CreateObject is the base step:
 * CreateImage and CreateText add one graphic to it, and the button, toggle, blocker and scroll
 * view build on those. The composite controls put their component on the background image's own
 * object, so a press that hits the image finds the control there.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tuft {

Canvas* UiFactory::CreateCanvas(std::string name, Scene* scene, Vector2 referenceResolution,
                                float matchWidthOrHeight, int sortingOrder) {
  GameObject* object = GameObject::Create(std::move(name), scene);
  RectTransform::Of(*object);
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution(referenceResolution);
  scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

GameObject* UiFactory::CreateObject(std::string name, Transform& parent, Vector2 size) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  // Replaces the size only; callers that need other anchors, such as a stretched caption, change
  // them afterwards.
  RectTransform::Of(*object).SetSizeDelta(size);
  return object;
}

Image* UiFactory::CreateImage(std::string name, Transform& parent, Color color, Vector2 size) {
  auto* image = CreateObject(std::move(name), parent, size)->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Text* UiFactory::CreateText(std::string name, Transform& parent, std::string text, int fontSize,
                            Vector2 size) {
  auto* label = CreateObject(std::move(name), parent, size)->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  return label;
}

Button* UiFactory::CreateButton(std::string name, Transform& parent, std::string caption,
                                Vector2 size, int fontSize) {
  Image* background = CreateImage(std::move(name), parent, Color::White(), size);
  GameObject& object = background->gameObject();
  auto* button = object.AddComponent<Button>();
  button->SetTargetGraphic(background);
  Text* label = CreateText("Text", object.transform(), std::move(caption), fontSize);
  // Overrides the default text size, so the caption follows the button's size.
  RectTransform::Of(label->gameObject()).Stretch();
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
  // Keeps the caption out of hit tests, so the background image is what the pointer finds.
  label->SetRaycastTarget(false);
  return button;
}

Toggle* UiFactory::CreateToggle(std::string name, Transform& parent, bool isOn, Vector2 size) {
  Image* background = CreateImage(std::move(name), parent, Color::White(), size);
  GameObject& object = background->gameObject();
  auto* toggle = object.AddComponent<Toggle>();
  toggle->SetTargetGraphic(background);
  // The mark takes 70% of each side: a 40 by 40 toggle gets a 28 by 28 mark.
  Image* mark = CreateImage("Checkmark", object.transform(), Color(0.2f, 0.2f, 0.2f, 1),
                            {size.x * 0.7f, size.y * 0.7f});
  mark->SetRaycastTarget(false);
  toggle->SetGraphic(mark);
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

// The image stays a raycast target but has no control of its own. The search for a control goes on
// through its parents, so under an enabled button its presses would reach that button.
Image* UiFactory::CreateBlocker(std::string name, Transform& parent, Color color) {
  Image* blocker = CreateImage(std::move(name), parent, color);
  RectTransform::Of(blocker->gameObject()).Stretch();
  return blocker;
}

RectTransform* UiFactory::CreateScrollView(std::string name, Transform& parent, Vector2 size,
                                           float spacing) {
  // The colour is fully transparent, yet the image is still a raycast target, so a wheel turn or
  // drag over empty space finds the ScrollRect on this object.
  GameObject& viewport = CreateImage(std::move(name), parent, Color::Clear(), size)->gameObject();
  viewport.AddComponent<RectMask>();
  auto* scroll = viewport.AddComponent<ScrollRect>();
  RectTransform& content = RectTransform::Of(*CreateObject("Content", viewport.transform()));
  // The anchors span the viewport's top edge and the pivot sits on the content's own top edge, so
  // the content grows downwards as rows are added. This replaces the default 100 by 100 size.
  content.Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* group = content.gameObject().AddComponent<LayoutGroup>();
  group->direction = LayoutGroup::Direction::Vertical;
  group->spacing = spacing;
  // The content starts with no height of its own; fitting it to the rows gives the scroll view its
  // length.
  group->fitContent = true;
  scroll->SetContent(&content);
  return &content;
}

}  // namespace tuft
