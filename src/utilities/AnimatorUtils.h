#pragma once
// Questions about an animator's clips.
#include <string_view>

namespace tuft {
class Animator;
}

namespace tuft::Utilities {

class AnimatorUtils {
 public:
  // 0 for an empty name; else the length in seconds of the first clip of the animator's
  // controller whose name is exactly `animationName` (0 when none matches or there is no
  // controller).
  static float GetAnimationLength(const Animator& animator, std::string_view animationName);
};

}  // namespace tuft::Utilities
