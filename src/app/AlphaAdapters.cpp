/*
 * Goes over a subtree twice, images first and texts second, and puts the matching adapter on the
 * object that holds each one.
 */
#include "app/AlphaAdapters.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "utilities/alpha_animation/AlphaAnimatedImage.h"
#include "utilities/alpha_animation/AlphaAnimatedTextUi.h"

namespace tuft {

using namespace Utilities::AlphaAnimation;

void AddAlphaAdapters(GameObject& root) {
  for (Image* image : root.GetComponentsInChildren<Image>(true)) {
    GameObject& object = image->gameObject();
    // An object that already has the adapter is skipped and keeps its link.
    if (!object.GetComponent<AlphaAnimatedImage>()) object.AddComponent<AlphaAnimatedImage>()->image = image;
  }
  for (Text* text : root.GetComponentsInChildren<Text>(true)) {
    GameObject& object = text->gameObject();
    if (!object.GetComponent<AlphaAnimatedTextUi>()) object.AddComponent<AlphaAnimatedTextUi>()->textMesh = text;
  }
}

}  // namespace tuft
