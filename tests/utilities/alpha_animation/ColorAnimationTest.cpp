/*
 * Drives alpha and colour fades through a real engine in fixed 0.1 s frames and checks what they
 * leave on the drawing, on the task handle and in the handler's records. A typical test builds an
 * image with its adapter, makes a request through ColorAnimation, advances some frames and reads
 * the colour back. A timed request takes its first step inside the call, using the previous
 * frame's time, so tests that need exact values in between run one frame first. Completion comes a
 * frame after the final value and destruction at a frame's end, which explains the frame counts.
 * The later tests call the adapters directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "utilities/alpha_animation/AlphaAnimatedImage.h"
#include "utilities/alpha_animation/AlphaAnimatedMesh.h"
#include "utilities/alpha_animation/AlphaAnimatedParticles.h"
#include "utilities/alpha_animation/AlphaAnimatedSprite.h"
#include "utilities/alpha_animation/AlphaAnimatedText.h"
#include "utilities/alpha_animation/AlphaAnimatedTextUi.h"
#include "utilities/alpha_animation/ColorAnimation.h"

namespace tuft::Utilities::AlphaAnimation {
namespace {

// At 0.1 s a frame, a 0.4 s fade takes four steps: one inside the call, if a frame has already
// run, and three in the frames after it.
constexpr float kFrame = 0.1f;  // seconds a test frame

class ColorAnimationTest : public ::testing::Test {
 protected:
  // Hands the engine the same step each time, so expected values can be worked out from the count
  // alone.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  // An image with its adapter, optionally under `parent`.
  AlphaAnimatedImage* MakeImage(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object =
        parent ? GameObject::Create(name, parent->transform()) : GameObject::Create(name);
    auto* image = object->AddComponent<Image>();
    auto* adapter = object->AddComponent<AlphaAnimatedImage>();
    // Alpha() and the tests dereference this pointer directly, so it is set before the helper
    // returns.
    adapter->image = image;
    return adapter;
  }
  static float Alpha(AlphaAnimatedImage* adapter) { return adapter->image->Color().a; }

  // gtest builds a new fixture, and with it a new Engine, for each test, so frames run in one test
  // do not advance another's.
  Engine engine;
};

TEST_F(ColorAnimationTest, AnInstantFadeOutFollowedByAFadeInRunsFromZeroToOne) {
  AlphaAnimatedImage* item = MakeImage("Item");
  Frames(1);  // a frame time for the first step to use
  TaskHandle hide = ColorAnimation::AnimateAlpha(*item, 0.0f);
  EXPECT_EQ(Alpha(item), 0) << "written inside the call";
  EXPECT_FALSE(item->image->Enabled()) << "transparent images are switched off";
  EXPECT_TRUE(item->DisabledFromAnimator);

  int completed = 0;
  // Starts from the 0 that the instant request wrote, so each frame adds 0.1 / 0.4 = 0.25.
  TaskHandle show = ColorAnimation::AnimateAlpha(*item, 1.0f, 0.4f,
                                                 [&](AlphaAnimatedImage&) { ++completed; });
  EXPECT_FALSE(hide.IsRunning()) << "the new alpha animation replaced the old one";
  EXPECT_FLOAT_EQ(Alpha(item), 0.25f) << "first step inside the call: 0.1 of 0.4 s";
  EXPECT_TRUE(item->image->Enabled()) << "switched on again above alpha 0";
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    seen.push_back(Alpha(item));
  }
  // The three frames give 0.5, 0.75 and 1.0, following on from the 0.25 written by the call.
  EXPECT_FLOAT_EQ(seen[0], 0.5f);
  EXPECT_FLOAT_EQ(seen[2], 1.0f) << "final value in the frame the time is reached";
  EXPECT_EQ(completed, 0) << "completion comes one frame later";
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(show.IsRunning());
  // Neither the replaced request nor the finished one may leave a record behind.
  EXPECT_TRUE(ColorAnimationHandler::Instance()->currentAlphaAnimations.empty());
}

TEST_F(ColorAnimationTest, UpperBoundCapsTheDestinationPerRenderable) {
  AlphaAnimatedImage* capped = MakeImage("Capped");
  capped->UpperBound = 0.5f;
  // Brings the alpha down to 0 first, so that the second request has to climb and the cap is what
  // stops it.
  ColorAnimation::AnimateAlpha(*capped, 0.0f);
  ColorAnimation::AnimateAlpha(*capped, 1.0f, 0.2f, {});
  // 0.4 s is twice the fade's length, so the value read is its end: the requested 1 limited to the
  // bound of 0.5.
  Frames(4);
  EXPECT_FLOAT_EQ(Alpha(capped), 0.5f);
}

TEST_F(ColorAnimationTest, DeactivatingTheTargetEndsTheFadeWithoutItsAction) {
  AlphaAnimatedImage* item = MakeImage("Item");
  bool ran = false;
  TaskHandle fade = ColorAnimation::AnimateAlpha(*item, 0.0f, 1.0f, [&](auto&) { ran = true; });
  Frames(2);
  // Taken part-way through the one-second fade, so a step written later would show up as a
  // difference.
  const float reached = Alpha(item);
  item->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(fade.IsRunning());
  // With the three frames before, this goes past the fade's full second, when its action would
  // have been due.
  Frames(12);
  EXPECT_FALSE(ran);
  EXPECT_FLOAT_EQ(Alpha(item), reached) << "nothing written after the deactivation";
}

TEST_F(ColorAnimationTest, ADestroyingFadeDestroysTheObjectBeforeItsActionRuns) {
  AlphaAnimatedImage* item = MakeImage("Item");
  // Ref turns false once its object is destroyed, so it can still be tested after the completing
  // frame, when `item` must no longer be dereferenced.
  Ref<GameObject> object(&item->gameObject());
  Frames(1);
  bool objectAliveInAction = false;
  int actions = 0;
  // The `true` asks for the target's object to be destroyed on completion.
  ColorAnimation::AnimateAlpha(*item, 0.0f, 0.2f, true, 0.0f, [&](AlphaAnimatedImage& target) {
    ++actions;
    objectAliveInAction = static_cast<bool>(object);
    EXPECT_EQ(&target, item);
  });
  // The call already used 0.1 s of the 0.2 s fade, so this one frame reaches the end. The action
  // and the destruction wait for the next.
  Frames(1);
  EXPECT_EQ(Alpha(item), 0) << "final alpha written at 0.2 s";
  EXPECT_EQ(actions, 0);
  Frames(1);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(objectAliveInAction) << "destruction is asked for, carried out at the frame's end";
  EXPECT_FALSE(object) << "gone after the completing frame";
}

TEST_F(ColorAnimationTest, ColourAndAlphaRunTogetherEachOnItsOwnChannels) {
  AlphaAnimatedImage* item = MakeImage("Item");
  item->image->SetColor({1, 1, 1, 1});
  Frames(1);
  TaskHandle alpha = ColorAnimation::AnimateAlpha(*item, 0.0f, 0.4f, {});
  // The 0.9 differs from the alpha expected at both checks below, so a colour request that wrote
  // to the alpha channel would be noticed.
  TaskHandle color = ColorAnimation::AnimateColor(*item, Color{0, 0, 1, 0.9f}, 0.2f);
  EXPECT_TRUE(alpha.IsRunning()) << "a colour request does not replace the alpha animation";
  // Alpha went from 1 to 0.75 in the call and reaches 0.5 here, while the colour has had its two
  // steps of 0.1 s and is finished.
  Frames(1);
  Color now = item->image->Color();
  EXPECT_FLOAT_EQ(now.r, 0) << "colour done at 0.2 s";
  EXPECT_FLOAT_EQ(now.b, 1);
  EXPECT_FLOAT_EQ(now.a, 0.5f) << "alpha follows its own animation, not the colour's 0.9";
  // Two of these frames bring the alpha to 0; the third lets that fade complete.
  Frames(3);
  now = item->image->Color();
  EXPECT_FLOAT_EQ(now.a, 0);
  EXPECT_FLOAT_EQ(now.g, 0);
  EXPECT_FALSE(color.IsRunning());
}

TEST_F(ColorAnimationTest, ChildrenInactiveOnesIncludedJoinUnlessOwnObjectOnly) {
  AlphaAnimatedImage* parent = MakeImage("Panel");
  AlphaAnimatedImage* child = MakeImage("Child", &parent->gameObject());
  AlphaAnimatedImage* hidden = MakeImage("Hidden", &parent->gameObject());
  // Deactivated before the request, so the check below proves that the search for renderables
  // takes in inactive children.
  hidden->gameObject().SetActive(false);
  ColorAnimation::AnimateAlpha(*parent, 0.3f);
  EXPECT_FLOAT_EQ(Alpha(child), 0.3f);
  EXPECT_FLOAT_EQ(Alpha(hidden), 0.3f);
  // The flags of this overload limit the request to the target's own object, so the child keeps
  // the 0.3 from the call before.
  ColorAnimation::AnimateAlpha(*parent, 0.8f, 0.0f, false, false, 0.0f, {});
  EXPECT_FLOAT_EQ(Alpha(parent), 0.8f);
  EXPECT_FLOAT_EQ(Alpha(child), 0.3f) << "own object only";
}

// With nothing to write to, the fade still has to keep time, or a caller waiting for the action
// would wait for ever. The checks bracket the 0.3 s: not done after 0.2 s, done after 0.4 s.
TEST_F(ColorAnimationTest, ATargetWithoutRenderablesRunsItsTimeAndCompletes) {
  GameObject* plain = GameObject::Create("Plain");
  Transform& target = plain->transform();
  int completed = 0;
  ColorAnimation::AnimateAlpha(target, 0.0f, 0.3f, [&](Transform&) { ++completed; });
  Frames(2);
  EXPECT_EQ(completed, 0);
  Frames(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(ColorAnimationTest, ADelayedRequestStopsTheRunningOneAtOnce) {
  AlphaAnimatedImage* item = MakeImage("Item");
  TaskHandle first = ColorAnimation::AnimateAlpha(*item, 0.0f, 1.0f, {});
  Frames(1);
  const float reached = Alpha(item);
  // A 0.1 s fade after a 0.5 s delay. The old fade ends when this request is made, not when the
  // delay is over, so the alpha holds still in between.
  ColorAnimation::AnimateAlphaDelayed(*item, 1.0f, 0.1f, 0.5f);
  EXPECT_FALSE(first.IsRunning());
  Frames(3);
  EXPECT_FLOAT_EQ(Alpha(item), reached) << "still waiting out the delay";
  // Now 0.8 s have passed, more than the 0.6 s of delay and fade together.
  Frames(5);
  EXPECT_FLOAT_EQ(Alpha(item), 1.0f);
}

// Records are filed by instance id, which a later object may be given: none may outlive its
// target, or a request for that later object would find and stop the dead one's task, and the
// dead one's task, waking from its delay, would drop the later object's record.
TEST_F(ColorAnimationTest, ADestroyedTargetsRecordsAndDelayedTasksGoWithinTheNextFrame) {
  AlphaAnimatedImage* gone = MakeImage("Gone");
  AlphaAnimatedImage* stays = MakeImage("Stays");
  TaskHandle delayed = ColorAnimation::AnimateAlphaDelayed(*gone, 0.0f, 1.0f, 30.0f);
  TaskHandle tint = ColorAnimation::AnimateColor(*gone, Color{1, 0, 0, 1}, 30.0f);
  // Belongs to a living target and must keep both its task and its record, which shows that the
  // cleanup goes by target and does not simply clear everything.
  TaskHandle other = ColorAnimation::AnimateAlphaDelayed(*stays, 0.0f, 1.0f, 30.0f);
  Destroy(&gone->gameObject());  // at the end of this frame
  // The object is destroyed at the end of the first frame; the second gives the handler a chance
  // to drop what belonged to it.
  Frames(2);
  ColorAnimationHandler* handler = ColorAnimationHandler::Instance();
  EXPECT_FALSE(delayed.IsRunning()) << "not left waiting out 30 seconds for nothing";
  EXPECT_FALSE(tint.IsRunning());
  EXPECT_TRUE(other.IsRunning());
  // An ASSERT, because the next line dereferences begin(), which an empty container does not
  // allow.
  ASSERT_EQ(handler->currentAlphaAnimations.size(), 1u);
  EXPECT_EQ(handler->currentAlphaAnimations.begin()->first, stays->InstanceId());
  EXPECT_TRUE(handler->currentColorAnimations.empty());
}

TEST_F(ColorAnimationTest, StopForgetsOnlyTheNamedKind) {
  AlphaAnimatedImage* item = MakeImage("Item");
  TaskHandle alpha = ColorAnimation::AnimateAlpha(*item, 0.0f, 1.0f, {});
  TaskHandle color = ColorAnimation::AnimateColor(*item, Color{1, 0, 0, 1}, 1.0f);
  // Alpha and colour requests are recorded apart, so stopping one kind must leave the other's task
  // running on the same target.
  ColorAnimation::StopAllAlphaAnimations(*item);
  EXPECT_FALSE(alpha.IsRunning());
  EXPECT_TRUE(color.IsRunning());
  ColorAnimation::StopAllColorAnimations(*item);
  EXPECT_FALSE(color.IsRunning());
  ColorAnimationHandler* handler = ColorAnimationHandler::Instance();
  EXPECT_TRUE(handler->currentAlphaAnimations.empty());
  EXPECT_TRUE(handler->currentColorAnimations.empty());
}

TEST_F(ColorAnimationTest, TheHandlerIsOneHiddenObjectThatSurvivesSceneLoads) {
  AlphaAnimatedImage* item = MakeImage("Item");
  // Made before Instance() is read, so that there is a handler to be found.
  ColorAnimation::AnimateAlpha(*item, 0.5f);
  ColorAnimationHandler* handler = ColorAnimationHandler::Instance();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(&ColorAnimation::Handler(), handler);
  EXPECT_EQ(handler->gameObject().Flags(), HideFlags::HideInHierarchy);
  // Held by Ref because the object is about to be removed; a plain pointer would dangle at the
  // check after the frame.
  Ref<GameObject> second(GameObject::Create("Second"));
  second->AddComponent<ColorAnimationHandler>();
  Frames(1);
  EXPECT_FALSE(second) << "a second handler removes its own object";
  EXPECT_EQ(ColorAnimationHandler::Instance(), handler);

  // Ten seconds is far longer than the two frames that follow, so the task can only have ended
  // because its target was lost, not because its time ran out.
  TaskHandle longFade = ColorAnimation::AnimateAlpha(*item, 0.0f, 10.0f, {});
  engine.Scenes().RegisterScene("Next", [](Scene&) {});
  engine.Scenes().LoadScene("Next");
  Frames(2);
  EXPECT_EQ(ColorAnimationHandler::Instance(), handler) << "kept across the load";
  EXPECT_FALSE(longFade.IsRunning()) << "its target went with the old scene";
}

// One adapter to try. `make` adds the drawing component before the adapter that works on it,
// `drawing` fetches that component again so its enabled flag can be read, and `switchesOff` tells
// whether alpha 0 must disable it.
struct AdapterCase {
  const char* name;
  std::function<Renderable*(GameObject&)> make;
  std::function<Component*(GameObject&)> drawing;
  bool switchesOff;
};

TEST_F(ColorAnimationTest, EveryAdapterReadsAndWritesItsDrawingsColour) {
  const std::vector<AdapterCase> cases = {
      {"image", [](GameObject& o) { o.AddComponent<Image>(); return o.AddComponent<AlphaAnimatedImage>(); },
       [](GameObject& o) -> Component* { return o.GetComponent<Image>(); }, true},
      {"ui text", [](GameObject& o) { o.AddComponent<Text>(); return o.AddComponent<AlphaAnimatedTextUi>(); },
       [](GameObject& o) -> Component* { return o.GetComponent<Text>(); }, true},
      {"sprite", [](GameObject& o) { o.AddComponent<SpriteRenderer>(); return o.AddComponent<AlphaAnimatedSprite>(); },
       [](GameObject& o) -> Component* { return o.GetComponent<SpriteRenderer>(); }, false},
      {"3d text", [](GameObject& o) { o.AddComponent<TextMesh>(); return o.AddComponent<AlphaAnimatedText>(); },
       [](GameObject& o) -> Component* { return o.GetComponent<TextMesh>(); }, false},
      {"mesh", [](GameObject& o) { o.AddComponent<ShapeRenderer>(); return o.AddComponent<AlphaAnimatedMesh>(); },
       [](GameObject& o) -> Component* { return o.GetComponent<ShapeRenderer>(); }, true},
  };
  for (const AdapterCase& c : cases) {
    GameObject* object = GameObject::Create(c.name);
    Renderable* adapter = c.make(*object);
    adapter->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    const Color read = adapter->Color();
    EXPECT_FLOAT_EQ(read.g, 0.4f) << c.name;
    EXPECT_FLOAT_EQ(read.a, 0.8f) << c.name;
    // Alpha 0 disables the image, the UI text and the mesh; the sprite and the 3D text stay
    // enabled and are merely transparent.
    adapter->SetColor({0.2f, 0.4f, 0.6f, 0});
    EXPECT_EQ(c.drawing(*object)->Enabled(), !c.switchesOff) << c.name;
    // A small alpha is enough: whatever the previous write switched off has to come back as soon
    // as the value is above 0.
    adapter->SetColor({0.2f, 0.4f, 0.6f, 0.1f});
    EXPECT_TRUE(c.drawing(*object)->Enabled()) << c.name;
  }
}

TEST_F(ColorAnimationTest, UiAdaptersReviveOnlyWhatTheySwitchedOffTheMeshAnyRenderer) {
  AlphaAnimatedImage* image = MakeImage("Image");
  image->image->SetEnabled(false);  // the designer's choice, not the animator's
  // The adapter did not switch this image off itself, so even full alpha must leave it off.
  image->SetColor({1, 1, 1, 1});
  EXPECT_FALSE(image->image->Enabled());

  GameObject* mesh = GameObject::Create("Mesh");
  auto shared = Material::Create({1, 1, 1, 1});
  auto* renderer = mesh->AddComponent<ShapeRenderer>();
  renderer->SetSharedMaterial(shared);
  renderer->SetEnabled(false);
  auto* adapter = mesh->AddComponent<AlphaAnimatedMesh>();
  // The mesh adapter makes no such distinction: a visible alpha enables the renderer, whoever
  // disabled it.
  adapter->SetColor({1, 0, 0, 0.5f});
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_EQ(shared->Color(), (Color{1, 1, 1, 1})) << "only the renderer's own copy changes";
}

TEST_F(ColorAnimationTest, ParticleAdapterSetsTheInnerAlphaKeysAndBlends) {
  GameObject* object = GameObject::Create("Sparks");
  auto* particles = object->AddComponent<ParticleSystem>();
  // The two inner alpha keys differ, 0.7 and 0.6, so the read shows which one is used. A write
  // sets both and leaves the outer keys, 1 at the start of life and 0 at its end.
  Gradient gradient({GradientColorKey({0.1f, 0.2f, 0.3f, 1}, 0)},
                    {GradientAlphaKey(1, 0), GradientAlphaKey(0.7f, 0.3f),
                     GradientAlphaKey(0.6f, 0.6f), GradientAlphaKey(0, 1)});
  // Starts as Fixed so that the change to Blend made by the write can be seen.
  gradient.SetMode(GradientMode::Fixed);
  particles->colorOverLifetime.color = gradient;
  auto* adapter = object->AddComponent<AlphaAnimatedParticles>();
  const Color read = adapter->Color();
  EXPECT_FLOAT_EQ(read.b, 0.3f);
  EXPECT_FLOAT_EQ(read.a, 0.7f) << "the second alpha key";
  adapter->SetColor({1, 1, 1, 0.25f});
  const Gradient& now = particles->colorOverLifetime.color;
  ASSERT_EQ(now.AlphaKeys().size(), 4u);
  EXPECT_FLOAT_EQ(now.AlphaKeys()[0].alpha, 1);
  EXPECT_FLOAT_EQ(now.AlphaKeys()[1].alpha, 0.25f);
  EXPECT_FLOAT_EQ(now.AlphaKeys()[2].alpha, 0.25f);
  EXPECT_FLOAT_EQ(now.AlphaKeys()[3].alpha, 0);
  EXPECT_EQ(now.Mode(), GradientMode::Blend);
  EXPECT_EQ(now.ColorKeys()[0].color.r, 0.1f) << "r, g, b are not written";
}

TEST_F(ColorAnimationTest, AnAdapterWithoutItsDrawingSaysSoAndDoesNothing) {
  // Has to exist before the calls whose messages it is meant to catch.
  LogCapture log;
  GameObject* object = GameObject::Create("Bare");
  auto* adapter = object->AddComponent<AlphaAnimatedSprite>();
  adapter->SetColor({0, 0, 0, 0});
  // With no renderer there is nowhere to keep a colour, so the write is dropped and reading gives
  // white, not the zeros just passed in.
  EXPECT_EQ(adapter->Color(), Color::White());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().text.find("[AlphaAnimatedSprite - Color] No SpriteRenderer on 'Bare'"),
            std::string::npos);
}

}  // namespace
}  // namespace tuft::Utilities::AlphaAnimation
