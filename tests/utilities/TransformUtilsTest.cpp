/*
 * Checks the tweens that move, scale and turn a Transform over time, and the small setters for
 * single coordinates. Starting a tween runs its first step at once, using the time step of the
 * latest frame, and each later frame runs another. That is why the fixture runs a frame before
 * every test, and why tests that need another step size run a frame of that size before they start
 * the tween. The tests use exact comparison where a tween must land on its target and a tolerance
 * for points on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "utilities/CoroutineUtils.h"
#include "utilities/TransformUtils.h"

namespace tuft {
namespace {

using Utilities::CoroutineType;
using Utilities::CoroutineUtils;
using Utilities::LerpType;
using Utilities::TransformUtils;

constexpr float kFrame = 1 / 60.f;

// Counts the physics steps of the engine.
struct StepCounter : Component {
  TUFT_COMPONENT(StepCounter)
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

TUFT_FIELDS(StepCounter, Component) {}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation whatever the sign of the quaternion.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // q and -q describe the same turn, so their dot product is 1 or -1; the absolute value accepts
  // both.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}

class TransformUtilsTest : public ::testing::Test {
 protected:
  TransformUtilsTest() {
    // Every first step runs inside the start call with the last frame's time step.
    engine.Frame(kFrame);
  }

  // The position is set in world space. A test that needs a parent attaches it afterwards.
  Transform& MakeObject(const char* name, Vector3 position = {}) {
    Transform& t = GameObject::Create(name)->transform();
    t.SetPosition(position);
    return t;
  }
  void Frames(int count, float delta = kFrame) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }

  Engine engine;
};

TEST_F(TransformUtilsTest, ANewMoveOfTheSameObjectTakesOverFromWhereTheOldOneStopped) {
  Transform& t = MakeObject("Item");
  Transform& other = MakeObject("Other");
  // Three tweens that share either the object or the kind with the one replaced below, but not
  // both, or are that one. Only the move of the same object may be stopped by a new move.
  TaskHandle scale = TransformUtils::MoveScale(t, {3, 3, 3}, 1.0f);
  TaskHandle first = TransformUtils::MoveLocalPosition(t, {10, 0, 0}, 0.5f);
  TaskHandle otherMove = TransformUtils::MoveLocalPosition(other, {0, 0, 4}, 0.5f);
  Frames(12);  // 0.2 s
  const Vector3 reached = t.LocalPosition();
  // One step in the start call and 12 frames make 13/60 s of 0.5 s, so x is about 4.3.
  EXPECT_GT(reached.x, 3.0f);
  EXPECT_LT(reached.x, 10.0f);

  TaskHandle second = TransformUtils::MoveLocalPosition(t, {0, 5, 0}, 0.5f);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  EXPECT_TRUE(scale.IsRunning());
  EXPECT_TRUE(otherMove.IsRunning());
  // The first step of the new tween ran at once, from the point the old one reached.
  ExpectNear(t.LocalPosition(), Vector3::Lerp(reached, {0, 5, 0}, kFrame / 0.5f));

  float lastX = t.LocalPosition().x;
  // x must only fall towards 0. A first move that was still running would push it back up towards
  // 10. 40 frames outlast the 0.5 s, so the last rounds see it resting at 0.
  for (int i = 0; i < 40; ++i) {
    engine.Frame(kFrame);
    EXPECT_LE(t.LocalPosition().x, lastX);
    lastX = t.LocalPosition().x;
  }
  EXPECT_EQ(t.LocalPosition(), Vector3(0, 5, 0));
  EXPECT_EQ(other.LocalPosition(), Vector3(0, 0, 4));
  Frames(30);
  EXPECT_EQ(t.LocalScale(), Vector3(3, 3, 3));

  // Both moves have ended by now, yet one record is left: the new move replaced the old one's
  // record, and its own stays after it finishes.
  int positionRecords = 0;
  for (const auto& record : TransformUtils::CurrentActiveRoutines()) {
    if (record.transform == &t && record.type == CoroutineType::Position) ++positionRecords;
  }
  EXPECT_EQ(positionRecords, 1);
}

// Turning to a world rotation, turning about a point and turning to a local rotation count as one
// kind, so each start stops the one before. The last one ends on its own target whatever the
// others had already turned.
TEST_F(TransformUtilsTest, RotationsOfEveryFormReplaceEachOther) {
  Transform& t = MakeObject("Dial");
  TaskHandle turn = TransformUtils::Rotate(t, Quaternion::Euler(0, 90, 0), 1.0f);
  TaskHandle around = TransformUtils::RotateAround(t, {}, Vector3::Up(), 45, 1.0f);
  EXPECT_FALSE(turn.IsRunning());
  TaskHandle local = TransformUtils::RotateLocal(t, Quaternion::Euler(30, 0, 0), 0.5f);
  EXPECT_FALSE(around.IsRunning());
  Frames(40);
  EXPECT_FALSE(local.IsRunning());
  EXPECT_EQ(t.LocalRotation(), Quaternion::Euler(30, 0, 0));
}

TEST_F(TransformUtilsTest, AZeroDurationJumpsOrKeepsDependingOnTheKind) {
  Transform& t = MakeObject("Item", {1, 1, 1});
  int moved = 0;
  // A move without duration jumps to the target, and its completion does not run, not even in the
  // frames below.
  TransformUtils::MovePosition(t, {4, 5, 6}, 0.0f, nullptr, [&] { ++moved; });
  EXPECT_EQ(t.Position(), Vector3(4, 5, 6));

  int scaled = 0;
  t.SetLocalScale({2, 2, 2});
  // Scaling behaves the other way round: the scale stays as it was and the completion runs at
  // once.
  TransformUtils::MoveScale(t, {7, 7, 7}, 0.0f, [&] { ++scaled; });
  EXPECT_EQ(scaled, 1);  // inside the start call
  EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));

  // A negative duration is treated like zero here: the rotation jumps to its target.
  TransformUtils::Rotate(t, Quaternion::Euler(0, 0, 90), -1.0f);
  EXPECT_EQ(t.Rotation(), Quaternion::Euler(0, 0, 90));
  Frames(3);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(scaled, 1);
}

// One set of parameters for the end test: the length of a frame, and whether the move follows an
// easing curve.
struct EndCase {
  const char* name;
  float frameDelta;
  bool withCurve;
};

// GoogleTest finds this by its name and signature and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TweenEndTest : public TransformUtilsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, PositionAndRotationEndExactlyOnTheTarget) {
  const EndCase& c = GetParam();
  // Gives the first step, which runs inside the start call, the frame length of this case. At 0.3
  // s the second step reaches 0.6 s, past both the 0.5 s move and the 0.45 s turn, so the
  // overshoot has to be cut off.
  engine.Frame(c.frameDelta);
  Transform& parent = MakeObject("Parent", {0.3f, -1.1f, 2.7f});
  parent.SetLocalRotation(Quaternion::Euler(10, 20, 30));
  Transform& t = MakeObject("Item", {0.1f, 0.2f, 0.3f});
  t.SetParent(&parent);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const Vector3 goal{1.7f, -2.3f, 5.9f};
  const Quaternion turn = Quaternion::Euler(13, 171, -47);

  int done = 0;
  Vector3 atDone;
  // Reads the position inside the completion, which proves that the target was written before the
  // callback ran.
  TransformUtils::MovePosition(t, goal, 0.5f, c.withCurve ? &ease : nullptr, [&] {
    ++done;
    atDone = t.Position();
  });
  TransformUtils::RotateLocal(t, turn, 0.45f);
  Frames(40, c.frameDelta);
  // Through a rotated parent a world position reads back rounded: compare with a plain
  // SetPosition(goal), which the tween's last write must be.
  Transform& check = MakeObject("Check");
  check.SetParent(&parent);
  check.SetPosition(goal);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(atDone, check.Position());
  EXPECT_EQ(t.LocalPosition(), check.LocalPosition());
  // No conversion through the parent is involved here, so the local rotation can be compared
  // exactly with the target.
  EXPECT_EQ(t.LocalRotation(), turn);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenEndTest,
                         ::testing::Values(EndCase{"SmallSteps", kFrame, false},
                                           EndCase{"SmallStepsCurve", kFrame, true},
                                           EndCase{"LargeLastStep", 0.3f, false},
                                           EndCase{"LargeLastStepCurve", 0.3f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransformUtilsTest, TheCompletionOfAMoveRunsInTheStepAfterTheTargetIsReached) {
  constexpr float kStep = 0.25f;
  engine.Frame(kStep);
  Transform& t = MakeObject("Item");
  int done = 0;
  // Three interpolating steps (the first inside the call), then the end step.
  TransformUtils::MovePosition(t, {3, 0, 0}, 3 * kStep, nullptr, [&] { ++done; });
  // Each step covers 0.25 of 0.75 s, a third of the way, so x goes 1, 2, 3. At 3 the target is
  // reached but the completion waits for one more frame.
  EXPECT_EQ(t.Position(), Vector3(1, 0, 0));
  engine.Frame(kStep);
  EXPECT_EQ(t.Position(), Vector3(2, 0, 0));
  engine.Frame(kStep);
  EXPECT_EQ(t.Position(), Vector3(3, 0, 0));
  EXPECT_EQ(done, 0);
  engine.Frame(kStep);
  EXPECT_EQ(done, 1);
  // Further frames must not run the completion a second time.
  Frames(5, kStep);
  EXPECT_EQ(done, 1);
}

TEST_F(TransformUtilsTest, AScaleCurveIsNotClampedButAPositionCurveIs) {
  Transform& t = MakeObject("Item");
  t.SetLocalScale({1, 2, 3});
  // Ends at 1.2 instead of 1, so an unclamped tween finishes 20 percent beyond its target.
  const AnimationCurve over = AnimationCurve::Linear(0, 0, 1, 1.2f);
  int done = 0;
  // x runs from 1 to 3 and ends at 1 + 1.2 x 2 = 3.4; z runs from 3 to 1 and ends at 0.6. The move
  // below uses the same curve but stops at 5.
  TransformUtils::MoveScale(t, {3, 2, 1}, 0.25f, &over, [&] { ++done; });
  TransformUtils::MovePosition(t, {5, 0, 0}, 0.25f, &over);
  Frames(20);
  EXPECT_EQ(done, 1);
  // 1.2 x (K - S) + S.
  ExpectNear(t.LocalScale(), {1 + 1.2f * 2, 2, 3 - 1.2f * 2});
  EXPECT_EQ(t.Position(), Vector3(5, 0, 0));

  // A curve above 1 never takes a position past its target.
  Transform& u = MakeObject("Item2");
  // The value is 1.5 from the very beginning, so the first step alone would put x at 3 without the
  // clamp; it stops at 2.
  const AnimationCurve high = AnimationCurve::Constant(0, 1, 1.5f);
  TransformUtils::MovePosition(u, {2, 0, 0}, 1.0f, &high);
  ExpectNear(u.Position(), {2, 0, 0});
}

TEST_F(TransformUtilsTest, TweensStandStillWhileTheTimeScaleIsZero) {
  Transform& moved = MakeObject("Moved");
  Transform& scaled = MakeObject("Scaled");
  Transform& turned = MakeObject("Turned");
  TransformUtils::MovePosition(moved, {6, 0, 0}, 1.0f);
  TransformUtils::MoveScale(scaled, {2, 2, 2}, 1.0f);
  TransformUtils::RotateAround(turned, {0, 0, 5}, Vector3::Up(), 90, 1.0f);
  Frames(6);
  // Taken part of the way through, after 7 of about 60 steps, so that any movement during the
  // pause would show.
  const Vector3 position = moved.Position();
  const Vector3 scale = scaled.LocalScale();
  const Vector3 turnedPosition = turned.Position();
  const Quaternion rotation = turned.Rotation();
  // With a time scale of zero the frames still run but add no time. The comparisons are exact
  // because a paused tween must not drift at all.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(moved.Position(), position);
  EXPECT_EQ(scaled.LocalScale(), scale);
  EXPECT_EQ(turned.Position(), turnedPosition);
  EXPECT_EQ(turned.Rotation(), rotation);
  Time::SetTimeScale(1);
  // 80 frames are more than the rest of the second needs, so the tweens have picked up again and
  // finished.
  Frames(80);
  EXPECT_EQ(moved.Position(), Vector3(6, 0, 0));
  EXPECT_EQ(scaled.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformUtilsTest, APhysicsStepMoveAdvancesOncePerFixedStep) {
  // Binary fractions keep the sums of time steps exact.
  constexpr float kFixed = 1 / 32.f;
  constexpr float kFrameHalf = kFixed / 2;
  // 1/64 + 4/32 = 9/64 s for a distance of 9, so x gains 1 for every 1/64 s: 1 from the start
  // call, then 2 per physics step, giving 3, 5, 7, 9.
  constexpr float kDuration = kFrameHalf + 4 * kFixed;
  Time::SetFixedDeltaTime(kFixed);
  StepCounter* counter = GameObject::Create("Steps")->AddComponent<StepCounter>();
  engine.Frame(kFrameHalf);  // the start call's step is this frame's time step
  // The counter has already seen the frames before the move, so later counts are taken relative to
  // this.
  const int stepsAtStart = counter->steps;
  Transform& t = MakeObject("Item");
  int done = 0;
  CoroutineUtils::StartCoroutine(TransformUtils::MovePosition(
      t, false, {9, 0, 0}, kDuration, LerpType::Linear, nullptr, true, [&] { ++done; }));
  ExpectNear(t.Position(), {9 * kFrameHalf / kDuration, 0, 0});

  // A physics step every other frame, each advancing the move by a whole fixed step.
  for (int frame = 0; frame < 14; ++frame) {
    engine.Frame(kFrameHalf);
    const int steps = counter->steps - stepsAtStart;
    // The start call adds half a fixed step and each physics step a whole one. The limit holds the
    // expected value at the target once the duration is used up.
    const float elapsed = std::min(kDuration, kFrameHalf + kFixed * static_cast<float>(steps));
    ExpectNear(t.Position(), {9 * elapsed / kDuration, 0, 0});
    // The fourth physics step reaches the target and the fifth runs the completion.
    EXPECT_EQ(done, steps >= 5 ? 1 : 0) << "after " << steps << " steps";
  }
  // 14 frames of half a fixed step make 7 physics steps, two more than the move needs.
  EXPECT_EQ(counter->steps - stepsAtStart, 7);
  EXPECT_EQ(t.Position(), Vector3(9, 0, 0));
}

TEST_F(TransformUtilsTest, ATweenGoesOnWhileItsObjectIsInactive) {
  Transform& t = MakeObject("Item");
  int done = 0;
  TransformUtils::MoveScale(t, {2, 2, 2}, 0.1f, [&] { ++done; });
  // The tween does not depend on its object being active, so deactivating it neither stops nor
  // pauses the scaling. 0.1 s takes about 6 steps, well within the 10 frames.
  t.gameObject().SetActive(false);
  Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformUtilsTest, ATweenWhoseObjectIsDestroyedEndsWithoutItsCompletion) {
  Transform& scaled = MakeObject("Scaled");
  Transform& moved = MakeObject("Moved");
  Transform& turned = MakeObject("Turned");
  int done = 0;
  // All three are given far more time than the 3 frames before their objects go, so each is caught
  // in the middle.
  TaskHandle scale = TransformUtils::MoveScale(scaled, {2, 2, 2}, 0.5f, [&] { ++done; });
  TaskHandle move = TransformUtils::MovePosition(moved, {2, 0, 0}, 0.5f, nullptr, [&] { ++done; });
  TaskHandle turn = TransformUtils::Rotate(turned, Quaternion::Euler(0, 90, 0), 0.5f);
  Frames(3);
  Destroy(&scaled.gameObject());
  Destroy(&moved.gameObject());
  Destroy(&turned.gameObject());

  // Captures from here on, so the counts below cover the frames in which the tweens notice that
  // their objects are gone.
  LogCapture log;
  Frames(40);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(scale.IsRunning());
  EXPECT_FALSE(move.IsRunning());
  EXPECT_FALSE(turn.IsRunning());
  // The scale tween ends quietly; the others name the caller's mistake.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.ContainsText("[TransformUtils - MovePosition] The object was destroyed"));
  EXPECT_TRUE(log.ContainsText("[TransformUtils - LerpRotation] The object was destroyed"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // Records of gone objects are dropped with the next registration.
  TransformUtils::MoveScale(MakeObject("Next"), {1, 1, 1}, 0.1f);
  // A record's transform tests as false once its object is destroyed. The three old records would
  // show up here if registering the new tween had not removed them.
  for (const auto& record : TransformUtils::CurrentActiveRoutines()) {
    EXPECT_TRUE(record.transform) << "a record of a destroyed object stayed";
  }
}

TEST_F(TransformUtilsTest, AnUnknownLerpTypeFailsAtTheFirstStep) {
  Transform& t = MakeObject("Item", {1, 0, 0});
  LogCapture log;
  // Outside the values the tweens handle. The error appears in the first step, so both tasks have
  // already ended when the start calls return, and neither object has been changed.
  const auto bad = static_cast<LerpType>(7);
  TaskHandle move = CoroutineUtils::StartCoroutine(
      TransformUtils::MovePosition(t, true, {5, 0, 0}, 1.0f, bad, nullptr, false, {}));
  TaskHandle turn = CoroutineUtils::StartCoroutine(
      TransformUtils::LerpRotation(t, true, Quaternion::Euler(0, 90, 0), 1.0f, bad));
  EXPECT_FALSE(move.IsRunning());
  EXPECT_FALSE(turn.IsRunning());
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsText("[TransformUtils - MovePosition] lerpType is out of range: 7"));
  EXPECT_TRUE(log.ContainsText("[TransformUtils - LerpRotation] lerpType is out of range: 7"));
  EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(t.LocalRotation(), Quaternion::Identity());
}

TEST_F(TransformUtilsTest, SphericalMovesTurnTheDirectionAndBlendTheLength) {
  engine.Frame(0.5f);  // capped at the longest frame: a first step of 1/3 s
  Transform& t = MakeObject("Item", {1, 0, 0});
  CoroutineUtils::StartCoroutine(TransformUtils::MovePosition(
      t, false, {0, 0, 4}, 1.0f, LerpType::Spherical, nullptr, false, {}));
  // The duration is 1 s, so the time step is also the fraction covered: one third.
  const float u = Time::DeltaTime();
  const float angle = 90 * kDeg2Rad * u;
  // The direction turns by 90 / 3 = 30 degrees while the length goes from 1 towards 4 and reaches
  // 2, which gives about (1.73, 0, 1). A straight blend would cut the corner and be shorter.
  ExpectNear(t.Position(), Vector3(std::cos(angle), 0, std::sin(angle)) * (1 + 3 * u));

  Transform& r = MakeObject("Turned");
  const Quaternion goal = Quaternion::Euler(0, 170, 0);
  CoroutineUtils::StartCoroutine(
      TransformUtils::LerpRotation(r, false, goal, 1.0f, LerpType::Spherical));
  // One third of 170 degrees, about 56.7.
  ExpectSameRotation(r.Rotation(), Quaternion::Slerp(Quaternion::Identity(), goal, u));
}

TEST_F(TransformUtilsTest, RotateAroundTurnsAboutAPointAndMayPassTheAngleByLessThanAStep) {
  engine.Frame(0.1f);
  Transform& t = MakeObject("Item", {3, 0, 0});
  // 90 degrees in 0.25 s at 0.1 s a frame: steps of 36 degrees, three of them.
  TaskHandle turn = TransformUtils::RotateAround(t, {2, 0, 0}, Vector3::Up(), 90, 0.25f);
  Frames(5, 0.1f);
  EXPECT_FALSE(turn.IsRunning());
  // 3 x 36 = 108 degrees, 18 past the 90 asked for. The last step is not shortened, so a caller
  // who needs an exact end must set it afterwards.
  const Quaternion total = Quaternion::AngleAxis(108, Vector3::Up());
  // The arm from the pivot to the object is (1, 0, 0); it is turned by the total and added to the
  // pivot again.
  ExpectNear(t.Position(), Vector3(2, 0, 0) + total * Vector3(1, 0, 0));
  ExpectSameRotation(t.Rotation(), total);

  Transform& still = MakeObject("Still", {3, 0, 0});
  // A negative angle turns nothing: the object keeps both its place and its rotation.
  TransformUtils::RotateAround(still, {}, Vector3::Up(), -30, 0.25f);
  Frames(5, 0.1f);
  EXPECT_EQ(still.Position(), Vector3(3, 0, 0));
  EXPECT_EQ(still.Rotation(), Quaternion::Identity());
}

TEST_F(TransformUtilsTest, CoordinateSettersReplaceOneComponent) {
  Transform& parent = MakeObject("Parent", {10, 20, 30});
  Transform& t = MakeObject("Item");
  t.SetParent(&parent);
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalScale({4, 5, 6});

  TransformUtils::SetScaleX(t, 7);
  TransformUtils::SetScaleY(t, 8);
  TransformUtils::SetScaleZ(t, 9);
  EXPECT_EQ(t.LocalScale(), Vector3(7, 8, 9));
  // Only x and z are set here, so y must still be 2 afterwards; y follows on its own below.
  TransformUtils::SetLocalPositionX(t, -1);
  TransformUtils::SetLocalPositionZ(t, -3);
  EXPECT_EQ(t.LocalPosition(), Vector3(-1, 2, -3));
  TransformUtils::SetLocalPositionY(t, -2);
  EXPECT_EQ(t.LocalPosition(), Vector3(-1, -2, -3));
  TransformUtils::SetPositionX(t, 100);
  // World y and z come from the parent plus the local values: 20 - 2 = 18 and 30 - 3 = 27. Only x
  // is replaced.
  EXPECT_EQ(t.Position(), Vector3(100, 18, 27));
  TransformUtils::SetPositionY(t, 200);
  TransformUtils::SetPositionZ(t, 300);
  EXPECT_EQ(t.Position(), Vector3(100, 200, 300));
  // The world setters work through the parent, so each local value is the world value minus the
  // parent's: 100 - 10, 200 - 20, 300 - 30.
  EXPECT_EQ(t.LocalPosition(), Vector3(90, 180, 270));
}

}  // namespace
}  // namespace tuft
