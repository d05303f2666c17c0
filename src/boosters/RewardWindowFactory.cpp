/*
 * Clones a window template under the canvas and returns the component that drives it, beside a
 * helper for translated texts. Both builders pass on nullptr when no clone could be made, so a
 * caller has to test the result before showing the window.
 */
#include "boosters/RewardWindowFactory.h"

#include <utility>

#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"

namespace tuft {

std::string TranslatedOr(std::string_view term, std::string_view englishDefault) {
  return Localization::Instance().TranslateOr(term, englishDefault);
}

SimpleAndRewardWindow* BuildRewardWindow(Transform& canvas, std::string name) {
  GameObject* window = InstantiateTemplate(kRewardWindowTemplate, canvas, std::move(name));
  return window ? window->GetComponent<SimpleAndRewardWindow>() : nullptr;
}

OkWindow* BuildOkWindow(Transform& canvas, std::string name) {
  GameObject* window = InstantiateTemplate(kOkWindowTemplate, canvas, std::move(name));
  return window ? window->GetComponent<OkWindow>() : nullptr;
}

}  // namespace tuft
