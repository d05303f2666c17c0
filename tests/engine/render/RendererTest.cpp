// World renderers drawn through the main camera: batching into few draw calls, culling, the
// registration that follows enabling, and what the shapes, sprites and particles put on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/WorldDrawList.h"

namespace tuft {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;  // ten pixels per world unit with an orthographic size of 5
// This has to match the Color::Black() background set in SetUp, because Lit and the background
// checks compare pixels with it exactly.
constexpr Pixel kBackground{0, 0, 0, 255};

// Fixture with a 200 x 100 pixel canvas and a camera looking straight down from y = 10. World x
// runs right and world z runs up the screen, so a point lands at pixel (100 + 10x, 50 - 10z). The
// pixel positions probed in the tests follow from this formula, so changing the canvas size,
// camera position or orthographic size invalidates them.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(kWidth, kHeight);
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 10, 0});
    // A quarter turn about x points the camera down at the ground plane, where the tests lay out
    // their shapes.
    object->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    camera_ = object->AddComponent<Camera>();
    camera_->SetOrthographicSize(5);
    camera_->SetBackgroundColor(Color::Black());
    std::string error;
    canvas_ = OffscreenCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(canvas_) << error;
  }

  // Puts a renderer on a new object of its own and returns the renderer, so that a test can go on
  // to adjust it. The material may be null, as the registration test passes it.
  ShapeRenderer* AddShape(Shape shape, Vector3 at, Vector2 size, std::shared_ptr<Material> material,
                          const char* name = "Shape") {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(at);
    return object->AddComponent<ShapeRenderer>(shape, size, std::move(material));
  }

  void DrawFrame() { DrawSceneFrame(canvas_->Draw()); }
  Pixel At(int x, int y) const { return canvas_->PixelAt(x, y); }
  // Counts the pixels that differ from the background in a half-open rectangle: right and bottom
  // are excluded, so (80, 30, 120, 70) covers 40 x 40 pixels.
  int Lit(int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += At(x, y) == kBackground ? 0 : 1;
    }
    return count;
  }
  // Reads the figures left by the latest draw of the field order, so a test has to call DrawFrame
  // first and ask again after each new frame.
  static WorldDrawStats FieldStats() {
    return WorldDrawList::Main().LastStats(RenderOrder::kField);
  }

  // Declared first so that it is constructed before the other members and destroyed after them.
  Engine engine_;
  Camera* camera_ = nullptr;
  std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(RendererTest, EveryRendererOfAnOrderDrawsInOneCallPerTexture) {
  auto grass = Material::Create(Color(0.2f, 0.8f, 0.2f));
  auto steel = Material::Create(Color(0.7f, 0.7f, 0.75f));
  // The integer division i / 40 makes 25 rows of 40 tufts, with x from -9.5 to 10 and z from -4.5
  // to 5.1, so the grid fills the view.
  for (int i = 0; i < 1000; ++i) {
    ShapeRenderer* tuft = AddShape(
        Shape::Tuft,
        {-9.5f + 0.5f * static_cast<float>(i % 40), 0, -4.5f + 0.4f * static_cast<float>(i / 40)},
        {0.5f, 0.5f}, grass);
    tuft->SetHeight(1);
  }
  for (int i = 0; i < 20; ++i) {
    AddShape(Shape::Disc, {static_cast<float>(i) - 10, 0, 0}, {1, 1}, steel)->SetTeethCount(12);
  }
  DrawFrame();
  // 1000 tufts and 20 discs. They differ in shape and material colour, yet share one call, because
  // neither splits a batch; only a texture does, as the next part shows.
  EXPECT_EQ(FieldStats().drawables, 1020u);
  EXPECT_EQ(FieldStats().drawCalls, 1);
  EXPECT_GE(FieldStats().triangles, 3000u);

  auto picture = Material::Create();
  // The texture's pixels are never set, since only its being a different texture matters for the
  // batching.
  picture->SetMainTexture(Texture2D::Create(2, 2));
  AddShape(Shape::Quad, {0, 0, 0}, {1, 1}, picture);
  AddShape(Shape::Quad, {1, 0, 0}, {1, 1}, picture);
  // The sorting order moves this box out of the field order, so the field gains just the two quads
  // (1020 + 2 = 1022) and the box is counted under kField + 5 with a call of its own.
  AddShape(Shape::Box, {0, 0, 0}, {1, 1}, steel)->SetSortingOrder(5);
  DrawFrame();
  EXPECT_EQ(FieldStats().drawables, 1022u);
  EXPECT_EQ(FieldStats().drawCalls, 2) << "one call for the untextured shapes, one for the texture";
  EXPECT_EQ(WorldDrawList::Main().LastStats(RenderOrder::kField + 5).drawCalls, 1);
}

TEST_F(RendererTest, RenderersOutOfViewAddNoTrianglesAndWarmBatchesKeepTheirMemory) {
  auto grass = Material::Create(Color(0, 1, 0));
  ShapeRenderer* inside = AddShape(Shape::Tuft, {2, 0, 1}, {0.5f, 0.5f}, grass);
  // The view reaches 10 units to each side of the centre, so x = 30 is far outside it.
  ShapeRenderer* outside = AddShape(Shape::Tuft, {30, 0, 1}, {0.5f, 0.5f}, grass);
  // The disc spans x from 9.7 to 10.7 and the view ends at 10. Its centre is outside, so culling
  // by the centre alone would wrongly drop it.
  ShapeRenderer* edge = AddShape(Shape::Disc, {10.2f, 0, 0}, {1, 1}, grass);  // half on screen
  ShapeRenderer* above = AddShape(Shape::Quad, {0, 20, 0}, {1, 1}, grass);    // behind the camera
  const ViewProjection view = ViewProjection::FromCamera(*camera_, kWidth, kHeight);
  GeometryBatch batch;
  // Building the order directly, without drawing a frame, is enough to update what IsVisible
  // reports for each renderer.
  WorldDrawList::Main().BuildOrder(RenderOrder::kField, view, batch);
  EXPECT_TRUE(inside->IsVisible());
  EXPECT_FALSE(outside->IsVisible());
  EXPECT_TRUE(edge->IsVisible());
  EXPECT_FALSE(above->IsVisible());
  const std::size_t triangles = batch.TriangleCount();
  EXPECT_GT(triangles, 3u);

  ASSERT_EQ(batch.Buffers().size(), 1u);
  // These addresses are only compared after the second build, never read through. A vector that
  // had to grow would move its storage and change them.
  const Vertex2D* vertices = batch.Buffers()[0].vertices.data();
  const int* indices = batch.Buffers()[0].indices.data();
  // The same batch is passed again on purpose: an equal triangle count shows that a build starts
  // the batch afresh instead of appending to it.
  WorldDrawList::Main().BuildOrder(RenderOrder::kField, view, batch);
  EXPECT_EQ(batch.TriangleCount(), triangles);
  EXPECT_EQ(batch.Buffers()[0].vertices.data(), vertices) << "no reallocation once warmed up";
  EXPECT_EQ(batch.Buffers()[0].indices.data(), indices);
}

TEST_F(RendererTest, RenderersJoinWhenEnabledAndLeaveWhenDisabledOrDestroyed) {
  // Both counts are taken as baselines, so the checks below measure only what this test adds.
  const std::size_t before = WorldDrawList::Main().Count(RenderOrder::kField);
  const std::size_t callbacks = RenderQueue::Main().Count();
  ShapeRenderer* renderer = AddShape(Shape::Quad, {}, {1, 1}, nullptr);
  EXPECT_EQ(RenderQueue::Main().Count(), callbacks + 1) << "one callback for the order";
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before + 1);
  renderer->SetEnabled(false);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before);
  renderer->SetEnabled(true);
  // Deactivating the object takes the renderer out of the list although the component itself is
  // still enabled.
  renderer->gameObject().SetActive(false);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before);
  renderer->gameObject().SetActive(true);
  // Changing the sorting order of a live renderer moves its registration: it leaves kField and
  // appears under kField - 3, without being disabled and enabled again.
  renderer->SetSortingOrder(-3);
  EXPECT_EQ(renderer->DrawOrder(), RenderOrder::kField - 3);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField - 3), 1u);

  GameObject* prefab = GameObject::CreateTemplate("Blade");
  prefab->AddComponent<ShapeRenderer>(Shape::Tuft);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before) << "templates draw nothing";
  GameObject* clone = Instantiate(*prefab);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before + 1);
  Destroy(clone);
  Destroy(&renderer->gameObject());
  // The counts are read only after a whole engine frame has followed the two Destroy calls.
  engine_.Frame(0.01f);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField), before);
  EXPECT_EQ(WorldDrawList::Main().Count(RenderOrder::kField - 3), 0u);
  // Both kField and kField - 3 were in use during the test, so returning to the baseline means
  // that neither left a callback behind.
  EXPECT_EQ(RenderQueue::Main().Count(), callbacks) << "an empty order leaves the queue";
}

// The visible fraction is the part of the height still above the ground, clamped to 0..1. With
// height 1.2 and ground 0, y = -0.6 gives (1.2 - 0.6) / 1.2 = 0.5 and y = -1.08 gives 0.12 / 1.2 =
// 0.1.
TEST_F(RendererTest, ASinkingTuftShrinksAndVanishesAtTheGround) {
  ShapeRenderer* tuft = AddShape(Shape::Tuft, {0, 0, 0}, {2, 2}, Material::Create(Color(0, 1, 0)));
  tuft->SetHeight(1.2f);
  struct Case {
    float y;
    float fraction;
  };
  // Starts at the pixel count of the whole screen so that the first case passes the "smaller than
  // before" check. The cases have to stay in sinking order for that check to hold.
  int previous = kWidth * kHeight;
  for (const Case& c :
       {Case{0, 1}, Case{-0.6f, 0.5f}, Case{-1.08f, 0.1f}, Case{-1.2f, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.y);
    tuft->transform().SetPosition({0, c.y, 0});
    EXPECT_NEAR(tuft->VisibleFraction(), c.fraction, 1e-5);
    DrawFrame();
    // The tuft is 2 units wide, about 20 pixels around (100, 50), so this 40 x 40 window holds it
    // with room to spare.
    const int lit = Lit(80, 30, 120, 70);
    if (c.fraction > 0) {
      EXPECT_LT(lit, previous);
      EXPECT_GT(lit, 0);
      EXPECT_TRUE(tuft->IsVisible());
    } else {
      EXPECT_EQ(lit, 0);
      // A sunken tuft adds no geometry at all, rather than triangles of zero size.
      EXPECT_EQ(FieldStats().triangles, 0u);
      EXPECT_FALSE(tuft->IsVisible());
    }
    previous = lit;
  }
  // The tuft is still at y = -3 from the last case, now 2 units above the ground; the unclamped
  // value would be 3.2 / 1.2, so this also checks the upper clamp.
  tuft->SetGroundHeight(-5);
  EXPECT_FLOAT_EQ(tuft->VisibleFraction(), 1) << "above a lower ground again";
}

TEST_F(RendererTest, ShapesLandWhereTheCameraSeesThemInTheirMaterialColour) {
  AddShape(Shape::Quad, {0, 0, 3}, {2, 2}, Material::Create(Color(1, 0, 0)));  // world z is up
  ShapeRenderer* box = AddShape(Shape::Box, {5, 0, 0}, {4, 4}, Material::Create(Color(0, 0, 1)));
  box->SetFilled(false);
  box->SetThickness(0.5f);
  ShapeRenderer* saw =
      AddShape(Shape::Disc, {-5, 0, 0}, {4, 4}, Material::Create(Color(0.5f, 0.5f, 0.5f)));
  saw->SetTeethCount(16);
  ShapeRenderer* ring = AddShape(Shape::Ring, {0, 0, -3}, {2, 2}, Material::Create(Color(1, 1, 0)));
  ring->SetThickness(0.3f);
  DrawFrame();
  // World z = 3 lands on row 20 and the quad covers rows 10 to 29, so row 9 in the next check is
  // just outside it.
  EXPECT_EQ(At(100, 20), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(100, 9), kBackground);
  EXPECT_EQ(At(150, 50), kBackground) << "the box is an outline";
  // The box covers columns 130 to 169 and rows 30 to 69, and its thickness of 0.5 is 5 pixels.
  // Column 132 lies in the left side, and row 32 below lies in the top side.
  EXPECT_EQ(At(132, 50), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(At(150, 32), (Pixel{0, 0, 255, 255}));
  // The saw is centred at (50, 50) with a radius of 20 pixels: 12 pixels out is body, 6 is hub,
  // and 22 is past the teeth. A grey of 0.5 becomes 127.5 and rounds to 128.
  EXPECT_EQ(At(38, 50), (Pixel{128, 128, 128, 255})) << "the saw's body";
  EXPECT_LT(At(44, 50).r, 100) << "the darker hub";
  EXPECT_EQ(At(50, 72), kBackground) << "beyond the teeth";
  EXPECT_EQ(At(100, 80), kBackground) << "the ring's hole";
  // The ring is centred at (100, 80) with an outer radius of 10 pixels and a 3 pixel band, so 9
  // pixels out hits the band.
  EXPECT_EQ(At(109, 80), (Pixel{255, 255, 0, 255}));
}

TEST_F(RendererTest, RenderersShareMaterialsUntilTheyAskForTheirOwn) {
  auto shared = Material::Create(Color(1, 0, 0));
  ShapeRenderer* left = AddShape(Shape::Quad, {-2, 0, 0}, {2, 2}, shared);
  ShapeRenderer* right = AddShape(Shape::Quad, {2, 0, 0}, {2, 2}, shared);
  // The colour is changed through the material alone; both renderers pick it up in the next frame
  // without being told.
  shared->SetColor(Color(0, 1, 0));
  DrawFrame();
  EXPECT_EQ(At(80, 50), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(At(120, 50), (Pixel{0, 255, 0, 255}));

  // The first MaterialInstance call gives this renderer a material of its own, so the blue stays
  // off the left quad and off the shared material. Later calls return the same instance.
  right->MaterialInstance()->SetColor(Color(0, 0, 1));
  EXPECT_EQ(left->SharedMaterial(), shared);
  EXPECT_NE(right->SharedMaterial(), shared);
  EXPECT_EQ(right->MaterialInstance(), right->SharedMaterial()) << "made once";
  DrawFrame();
  EXPECT_EQ(At(80, 50), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(At(120, 50), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(shared->Color(), Color(0, 1, 0));

  // Cloning an object keeps pointing at the shared material instead of copying it.
  GameObject* copy = Instantiate(left->gameObject());
  EXPECT_EQ(copy->GetComponent<ShapeRenderer>()->SharedMaterial(), shared);
}

TEST_F(RendererTest, SpritesShowTheirRegionAtTheirPivotAndFlip) {
  auto texture = Texture2D::Create(2, 1, "flag");
  texture->SetPixel32(0, 0, Color32{255, 0, 0});
  texture->SetPixel32(1, 0, Color32{0, 0, 255});
  texture->Apply();
  // At 0.5 pixels per unit, 2 x 1 pixels become 2 / 0.5 by 1 / 0.5 units. With the pivot at the
  // bottom left, the sprite covers columns 100 to 139 and rows 30 to 49.
  auto sprite = Sprite::Create(texture, Rect2D{0, 0, 2, 1}, {0, 0}, 0.5f);  // 4 x 2 world units
  GameObject* object = GameObject::Create("Flag");
  auto* renderer = object->AddComponent<SpriteRenderer>(sprite);
  EXPECT_EQ(renderer->DrawnSize(), (Vector2{4, 2}));
  DrawFrame();
  // The pivot at the bottom left sits on the object at the centre of the screen.
  EXPECT_EQ(At(105, 40), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(135, 40), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(At(95, 40), kBackground);
  EXPECT_EQ(At(105, 55), kBackground);

  renderer->SetFlipX(true);
  renderer->SetColor(Color(1, 1, 1, 1));
  // The explicit size replaces the sprite's own 4 x 2, leaving columns 100 to 119. The flip swaps
  // the colours within that area but does not move it to the other side of the pivot, so blue
  // comes first and column 125 is empty.
  renderer->SetSize({2, 2});
  DrawFrame();
  EXPECT_EQ(At(103, 40), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(At(117, 40), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(125, 40), kBackground);
}

TEST_F(RendererTest, ParticlesDrawOverTheFieldInTheirCurrentColour) {
  AddShape(Shape::Quad, {0, 0, 0}, {6, 6}, Material::Create(Color(1, 0, 0)));
  GameObject* object = GameObject::Create("Sparks");
  auto* sparks = object->AddComponent<ParticleSystem>();
  // Emission is left to the single Emit call. With zero speed and the shape module off, the
  // particle stays on the object, covering pixels 90 to 109 across and 40 to 59 down.
  sparks->main.playOnAwake = false;
  sparks->main.startSpeed = 0;
  sparks->main.startSize = 2;
  sparks->main.startColor = Color(0, 1, 0);
  sparks->shape.enabled = false;
  sparks->renderer.renderMode = ParticleRenderMode::Square;
  sparks->Emit(1);
  DrawFrame();
  EXPECT_EQ(At(100, 50), (Pixel{0, 255, 0, 255}));
  // Row 65 is below the particle but still on the field quad, which reaches row 79.
  EXPECT_EQ(At(100, 65), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(WorldDrawList::Main().LastStats(RenderOrder::kParticles).drawCalls, 1);

  sparks->colorOverLifetime.enabled = true;
  // Both colour keys are blue and both alpha keys are 1, so the result does not depend on the
  // particle's age.
  sparks->colorOverLifetime.color =
      Gradient({{Color(0, 0, 1), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {1, 1}});
  sparks->renderer.renderMode = ParticleRenderMode::SoftDot;
  DrawFrame();
  EXPECT_EQ(At(100, 50), (Pixel{0, 0, 0, 255})) << "green times blue";

  // With the module off the same particle is green again: the lifetime colour is applied when
  // drawing and does not overwrite the particle's start colour.
  sparks->colorOverLifetime.enabled = false;
  DrawFrame();
  EXPECT_EQ(At(100, 50), (Pixel{0, 255, 0, 255}));
  // Row 59 is at the edge of the dot's 10 pixel radius, where its alpha is low enough for the red
  // quad to mix in.
  EXPECT_GT(At(100, 59).r, 0) << "the soft rim lets the field show through";
}

TEST_F(RendererTest, NothingIsDrawnWithoutAMainCamera) {
  AddShape(Shape::Quad, {0, 0, 0}, {4, 4}, Material::Create(Color(1, 0, 0)));
  // Only the camera is switched off; the quad stays enabled, so the empty picture comes from the
  // missing camera and not from a missing shape.
  camera_->SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(At(100, 50), kBackground);
  EXPECT_EQ(FieldStats().drawCalls, 0);
}

}  // namespace
}  // namespace tuft
