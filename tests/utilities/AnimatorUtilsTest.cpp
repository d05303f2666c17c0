/*
 * Checks that a clip's length is looked up by its exact name among the clips of an animator's
 * controller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "utilities/AnimatorUtils.h"

namespace tuft {
namespace {

using Utilities::AnimatorUtils;

// The name is case-sensitive, so "show" does not find "Show". An unmatched name, an empty name and
// an animator without a controller all give 0 instead of failing.
TEST(AnimatorUtilsTest, LengthOfTheFirstClipWithThatExactName) {
  auto controller = std::make_shared<AnimatorController>("Window");
  ASSERT_TRUE(controller->AddClip({"Show", 0.5f, false, {}}));
  ASSERT_TRUE(controller->AddClip({"Hide", 0.25f, false, {}}));
  Animator animator(controller);
  EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(animator, "Show"), 0.5f);
  EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(animator, "Hide"), 0.25f);
  EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(animator, "show"), 0);
  EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(animator, ""), 0);
  EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(Animator(), "Show"), 0) << "no controller";
}

}  // namespace
}  // namespace tuft
