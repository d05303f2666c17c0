// Distance fog over world geometry, and the camera's render events around a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace tuft {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;  // ten pixels per world unit with an orthographic size of 5
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// The camera stands ten units above the ground and looks straight down.
class FogTest : public ::testing::Test {
 protected:
  // Fog settings are static and outlive a single test, so they are reset here as well as in
  // TearDown. The canvas has the same size as the screen, which lets tests read a world position
  // straight off as a pixel: x pixel = 100 + 10 * world x.
  void SetUp() override {
    RenderSettings::Reset();
    Screen::SetSize(kWidth, kHeight);
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 10, 0});
    object->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    camera_ = object->AddComponent<Camera>();
    camera_->SetBackgroundColor(Color::Black());
    std::string error;
    canvas_ = OffscreenCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(canvas_) << error;
  }
  void TearDown() override { RenderSettings::Reset(); }

  // Switches fog on as well as setting it, so a test that wants the unfogged picture has to draw
  // before calling this.
  static void Fog(float start, float end, Color color = Color::White()) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(color);
    RenderSettings::SetFogStartDistance(start);
    RenderSettings::SetFogEndDistance(end);
  }
  static void AddQuad(Vector3 at, Color color) {
    GameObject* object = GameObject::Create("Quad");
    object->transform().SetPosition(at);
    object->AddComponent<ShapeRenderer>(Shape::Quad, Vector2{2, 2}, Material::Create(color));
  }
  Pixel At(int x, int y) const { return canvas_->PixelAt(x, y); }
  void DrawFrame() { DrawSceneFrame(canvas_->Draw()); }

  Engine engine_;
  Camera* camera_ = nullptr;
  std::unique_ptr<OffscreenCanvas> canvas_;
};

// Half fog on a 255 channel gives 127.5, which may round either way, hence the slack of 2 per
// colour channel. Alpha must match exactly because fog leaves it alone.
void ExpectPixelNear(Pixel actual, Pixel expected, const char* what) {
  EXPECT_LE(std::abs(actual.r - expected.r), 2) << what;
  EXPECT_LE(std::abs(actual.g - expected.g), 2) << what;
  EXPECT_LE(std::abs(actual.b - expected.b), 2) << what;
  EXPECT_EQ(actual.a, expected.a) << what;
}

TEST_F(FogTest, ShapesBlendTowardsTheFogColourByTheirDistanceFromTheCamera) {
  // Depths 2, 10 and 20 against fog from 5 to 15: none, half, all.
  AddQuad({-6, 8, 0}, Color(1, 0, 0));
  // The camera is at height 10, so y 8, 0 and -10 give the three depths. The x positions -6, 0 and
  // 6 land on pixel columns 40, 100 and 160, far enough apart that the quads do not overlap.
  AddQuad({0, 0, 0}, Color(1, 0, 0));
  AddQuad({6, -10, 0}, Color(1, 0, 0));
  DrawFrame();
  for (int x : {40, 100, 160}) EXPECT_EQ(At(x, 50), kRed) << "fog is off by default, x " << x;

  Fog(5, 15);
  DrawFrame();
  EXPECT_EQ(At(40, 50), kRed) << "nearer than the fog's start";
  ExpectPixelNear(At(100, 50), Pixel{255, 128, 128, 255}, "half way into the fog");
  EXPECT_EQ(At(160, 50), kWhite) << "beyond the fog's end";
  // Row 80 is 30 pixels, or 3 units, from the centre row and so clear of the quads, which reach 1
  // unit from their centres.
  EXPECT_EQ(At(100, 80), (Pixel{0, 0, 0, 255})) << "the background is not fogged";

  RenderSettings::SetFog(false);
  DrawFrame();
  for (int x : {40, 100, 160}) EXPECT_EQ(At(x, 50), kRed) << "fog switched off again, x " << x;
}

TEST_F(FogTest, SpritesAndParticlesTakeTheFogToo) {
  auto texture = Texture2D::Create(1, 1, "white");
  texture->SetPixel32(0, 0, Color32{255, 255, 255});
  texture->Apply();
  GameObject* flag = GameObject::Create("Flag");
  flag->transform().SetPosition({-5, 0, 0});
  // One texel at 0.5 pixels per unit makes a sprite 2 units wide, centred on its object, so pixel
  // column 50 falls inside it.
  auto* sprite = flag->AddComponent<SpriteRenderer>(
      Sprite::Create(texture, Rect2D{0, 0, 1, 1}, {0.5f, 0.5f}, 0.5f));
  sprite->SetColor(Color(1, 0, 0));

  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform().SetPosition({5, 0, 0});
  auto* particles = sparks->AddComponent<ParticleSystem>();
  particles->main.playOnAwake = false;
  particles->main.startSpeed = 0;
  particles->main.startSize = 2;
  particles->main.startColor = Color(1, 0, 0);
  particles->shape.enabled = false;
  particles->renderer.renderMode = ParticleRenderMode::Square;
  // With no speed and no shape the particle stays at the emitter, at pixel column 150. Nothing
  // steps the simulation between the two frames, so both of them draw this same particle.
  particles->Emit(1);

  DrawFrame();
  EXPECT_EQ(At(50, 50), kRed);
  EXPECT_EQ(At(150, 50), kRed);
  // Both objects are at depth 10, past the end at 5, so the fog colour replaces their red
  // completely.
  Fog(0, 5, Color(0, 0, 1));
  DrawFrame();
  EXPECT_EQ(At(50, 50), (Pixel{0, 0, 255, 255})) << "the sprite";
  EXPECT_EQ(At(150, 50), (Pixel{0, 0, 255, 255})) << "the particle";
}

TEST(FogFactorTest, LinearBetweenStartAndEndAndNothingWhileOff) {
  struct Case {
    float start, end, depth, factor;
  };
  // The factor is (depth - start) / (end - start), held between 0 and 1: (12.5 - 10) / 10 = 0.25.
  // Equal distances must not divide by zero; they act as a step, 0 at depth 9 and 1 at depth 10.
  // With start 20 beyond end 10, depth 15 is still nearer than the start and gets 0.
  const Case cases[] = {
      {10, 20, 5, 0},   {10, 20, 10, 0}, {10, 20, 12.5f, 0.25f}, {10, 20, 20, 1},
      {10, 20, 400, 1}, {10, 10, 9, 0},  {10, 10, 10, 1},        {20, 10, 15, 0},
  };
  // This test does not use the fixture, so it has to reset the shared settings itself, before and
  // after.
  RenderSettings::Reset();
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::FogFactor(1000), 0);
  RenderSettings::SetFog(true);
  for (const Case& c : cases) {
    RenderSettings::SetFogStartDistance(c.start);
    RenderSettings::SetFogEndDistance(c.end);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(c.depth), c.factor)
        << c.start << " to " << c.end << " at " << c.depth;
  }
  RenderSettings::SetFogColor(Color(0, 0, 1, 1));
  RenderSettings::SetFogStartDistance(0);
  RenderSettings::SetFogEndDistance(10);
  // Depth 5 of 10 mixes red and blue half and half. The fog colour's own alpha of 1 must not leak
  // into the result.
  const Color fogged = RenderSettings::ApplyFog(Color(1, 0, 0, 0.5f), 5);
  EXPECT_EQ(fogged, Color(0.5f, 0, 0.5f, 0.5f)) << "alpha is kept";
  RenderSettings::Reset();
}

TEST_F(FogTest, RenderEventsSurroundEachFrameOnceWithTheMainCamera) {
  std::vector<std::string> calls;
  // The handlers note which camera they were given, so an event raised for the wrong camera shows
  // up in the list instead of passing unnoticed.
  const EventToken pre = Camera::PreRender.Add([&](Camera& camera) {
    calls.push_back(&camera == camera_ ? "pre main" : "pre other");
  });
  const EventToken post = Camera::PostRender.Add([&](Camera& camera) {
    calls.push_back(&camera == camera_ ? "post main" : "post other");
  });
  RenderRegistration drawing;
  drawing.Register(RenderOrder::kField, [&](Draw2D&) { calls.push_back("draw"); });

  // This camera is enabled but has no MainCamera tag, so it must add no events of its own to the
  // frame.
  GameObject* other = GameObject::Create("Other Camera");
  other->AddComponent<Camera>();
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"pre main", "draw", "post main", "pre main", "draw",
                                             "post main"}));

  calls.clear();
  camera_->SetEnabled(false);
  other->GetComponent<Camera>()->SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(calls, std::vector<std::string>{"draw"}) << "no camera, no camera events";
  // The events are static members of Camera while the handlers refer to this test's local list, so
  // they are taken off before the list goes away.
  Camera::PreRender.Remove(pre);
  Camera::PostRender.Remove(post);
}

}  // namespace
}  // namespace tuft
