/*
 * Unfolds and folds a column of option buttons when the toggle on the same object changes. Awake
 * finds that toggle, Start gathers the buttons and hides them, and OnToggle then runs Unfold or
 * Fold in the chosen animation mode before telling the host and firing the animator's trigger.
 * Both animations work on the list made in Start and take the menu's local position as their
 * origin. A change of the toggle before Start finds an empty list and moves nothing.
 */
#include "ui/OptionsPopUpMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "services/SendMsgAndroidUtil.h"
#include "utilities/CoroutineUtils.h"
#include "utilities/TransformUtils.h"
#include "utilities/alpha_animation/ColorAnimation.h"

namespace tuft {

using Utilities::CoroutineUtils;
using Utilities::TransformUtils;
using Utilities::AlphaAnimation::ColorAnimation;

namespace {
// A tween of no time leaves the scale where it is; an instant fold or unfold still gets there.
void ScaleTo(Transform& t, Vector3 scale, float time) {
  if (time > 0) {
    TransformUtils::MoveScale(t, scale, time);
  } else {
    TransformUtils::MoveScale(t, t.LocalScale(), 0);  // stops a running scale tween
    t.SetLocalScale(scale);
  }
}

RectTransform* RectOf(Component& component) { return component.gameObject().GetComponent<RectTransform>(); }
}  // namespace

// The toggle has to be known before OnEnable, which subscribes to it, and Start, which copies its
// size.
void OptionsPopUpMenu::Awake() { optionsButton = gameObject().GetComponent<Toggle>(); }

bool OptionsPopUpMenu::IsOpen() const {
  const Toggle* toggle = optionsButton.Get();
  return toggle && toggle->IsOn();
}

// Gives 0 without a toggle or its rectangle; the buttons are then spaced by the padding alone.
float OptionsPopUpMenu::ButtonHeight() const {
  Toggle* toggle = optionsButton.Get();
  RectTransform* rect = toggle ? RectOf(*toggle) : nullptr;
  return rect ? rect->GetRect().height : 0.0f;
}

void OptionsPopUpMenu::Start() {
  Transform& menu = transform();
  Transform* parent = menu.Parent();
  allSelectables.clear();
  for (Selectable* control : gameObject().GetComponentsInChildren<Selectable>()) {
    // Controls nested deeper, such as one inside another button, are left out: they move and hide
    // with their own parent.
    if (control == optionsButton.Get() || control->transform().Parent() != &menu) continue;
    allSelectables.emplace_back(control);
  }
  Toggle* toggle = optionsButton.Get();
  RectTransform* own = toggle ? RectOf(*toggle) : nullptr;
  for (const Ref<Selectable>& ref : allSelectables) {
    Selectable& control = *ref;
    control.transform().SetLocalPosition({});
    // Once a button shares the menu's parent, its local position is in the same space as the
    // menu's, which lets Unfold and Fold use the menu's position directly.
    if (parent) control.transform().SetParent(parent, false);
    // Taking the toggle's size makes ButtonHeight, measured on the toggle, the right height for
    // each button in the column.
    if (RectTransform* rect = RectOf(control); rect && own) rect->SetSizeDelta(own->GetRect().Size());
    control.gameObject().SetActive(false);
  }
}

void OptionsPopUpMenu::OnEnable() {
  if (Toggle* toggle = optionsButton.Get()) toggle->onValueChanged.Add(this, &OptionsPopUpMenu::OnToggle);
}

void OptionsPopUpMenu::OnDisable() {
  if (Toggle* toggle = optionsButton.Get()) toggle->onValueChanged.Remove(this, &OptionsPopUpMenu::OnToggle);
}

void OptionsPopUpMenu::OnToggle(bool on) {
  // A value outside the two modes also skips the host message and the animator's trigger.
  if (animationType != AnimationType::Alpha && animationType != AnimationType::Scale) {
    Log::Error("[OptionsPopUpMenu - OnToggle] Invalid animation type " +
               std::to_string(static_cast<int>(animationType)) + ": nothing is animated.");
    return;
  }
  if (on) {
    Unfold();
  } else {
    Fold();
  }
  SendMsgAndroidUtil::ClickOpenSettingBtn(on);
  if (Animator* a = animator.Get()) a->SetTrigger(buttonClickTriggerName);
}

void OptionsPopUpMenu::Unfold() {
  const float h = ButtonHeight();
  const float p = elementsPadding;
  const Vector3 origin = transform().LocalPosition();
  for (std::size_t i = 0; i < allSelectables.size(); ++i) {
    Selectable* control = allSelectables[i].Get();
    // A destroyed button is passed over but keeps its index, so its place in the column stays
    // empty and the others do not move up.
    if (!control) continue;
    // Neighbours lie h + p apart: with a height of 100 and a padding of 10, each button is 110
    // lower than the one before.
    const float y = -(h + p + origin.y) - (h + p) * static_cast<float>(i);
    const Vector3 target{origin.x, y, origin.z};
    Transform& t = control->transform();
    control->gameObject().SetActive(true);
    if (animationType == AnimationType::Alpha) {
      // Made transparent first, so the fade in starts from 0 even when a fold was interrupted
      // halfway.
      ColorAnimation::AnimateAlpha(t, 0.0f);
      ColorAnimation::AnimateAlpha(t, 1.0f, animationTimeOn, {});
      TransformUtils::MoveLocalPosition(t, target, animationTimeOn);
    } else {
      ColorAnimation::AnimateAlpha(t, 1.0f);
      t.SetLocalPosition(target);
      // The button waits in its final place at scale 0, active but not visible, until its turn
      // comes.
      t.SetLocalScale(Vector3::Zero());
      // The delayed step may run after the button is gone, so it holds a Ref and checks it, and it
      // copies the time instead of reading it from the menu.
      Ref<Transform> ref(&t);
      const float time = animationTimeOn;
      // With animationTimeOn at 0.4 the button at index 2 waits 0.4 * 2 * 0.35 = 0.28 seconds;
      // index 0 has no delay.
      CoroutineUtils::StartCoroutine(CoroutineUtils::Delay(
          animationTimeOn * static_cast<float>(i) * kScaleStagger, [ref, time] {
            if (Transform* live = ref.Get()) ScaleTo(*live, Vector3::One(), time);
          }));
    }
  }
}

// There is no stagger on the way back: the buttons all start together and take animationTimeOff.
void OptionsPopUpMenu::Fold() {
  const Vector3 origin = transform().LocalPosition();
  for (const Ref<Selectable>& ref : allSelectables) {
    Selectable* control = ref.Get();
    if (!control) continue;
    Transform& t = control->transform();
    if (animationType == AnimationType::Alpha) {
      ColorAnimation::AnimateAlpha(t, 0.0f, animationTimeOff,
                                   [](Transform& faded) { faded.gameObject().SetActive(false); });
      TransformUtils::MoveLocalPosition(t, origin, animationTimeOff);
    } else {
      ScaleTo(t, Vector3::Zero(), animationTimeOff);
    }
  }
}

TUFT_FIELDS(OptionsPopUpMenu, Component) {
  fields.Field("animator", &OptionsPopUpMenu::animator);
  fields.Field("buttonClickTriggerName", &OptionsPopUpMenu::buttonClickTriggerName);
  fields.Field("elementsPadding", &OptionsPopUpMenu::elementsPadding).Unit("UI units");
  fields.Field("animationTimeOn", &OptionsPopUpMenu::animationTimeOn).Unit("seconds of game time").Min(0);
  fields.Field("animationTimeOff", &OptionsPopUpMenu::animationTimeOff).Unit("seconds of game time").Min(0);
  fields.Enum("animationType", &OptionsPopUpMenu::animationType,
              EnumNames<AnimationType>{{"Alpha", AnimationType::Alpha}, {"Scale", AnimationType::Scale}});
}

}  // namespace tuft
