/*
 * Searches the controller's clips in order and stops at the first exact name match; a result of 0
 * can also be a matching clip's own length.
 */
#include "utilities/AnimatorUtils.h"

#include "engine/render/Animator.h"

namespace tuft::Utilities {

float AnimatorUtils::GetAnimationLength(const Animator& animator, std::string_view animationName) {
  if (animationName.empty()) return 0;
  const auto& controller = animator.RuntimeAnimatorController();
  if (!controller) return 0;
  for (const AnimationClip& clip : controller->Clips()) {
    if (clip.name == animationName) return clip.length;
  }
  return 0;
}

}  // namespace tuft::Utilities
