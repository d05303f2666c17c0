// Wheel turns add up until the next frame, which sees them once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace tuft {
namespace {

TEST(WheelTest, TurnsAddUpForTheNextFrameOnly) {
  Engine engine;
  Input::PushWheel({0, 1});
  Input::PushWheel({0.5f, -3});
  EXPECT_EQ(Input::WheelDelta(), (Vector2{})) << "not before the frame";
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Input::WheelDelta(), (Vector2{0.5f, -2}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Input::WheelDelta(), (Vector2{}));
}

}  // namespace
}  // namespace tuft
