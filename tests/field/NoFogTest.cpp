// A camera drawn without fog while the scene, and every other camera, keeps its fog.
#include <gtest/gtest.h>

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
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "field/NoFog.h"

namespace tuft {
namespace {

// Member order matters: engine_ is declared first, so it is built before the canvas and the
// registration and destroyed after them.
class NoFogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Render settings are static and outlive a test, so they are reset both here and in TearDown
    // to keep one test's fog out of the next.
    RenderSettings::Reset();
    Screen::SetSize(100, 100);
    std::string error;
    canvas_ = OffscreenCanvas::Create(100, 100, error);
    // A fatal failure here ends SetUp before the recorder is registered, and gtest then skips the
    // test body.
    ASSERT_TRUE(canvas_) << error;
    // Records the fog switch as the world draws.
    seen_.Register(RenderOrder::kField - 1,
                   [this](Draw2D&) { fogWhileDrawing_.push_back(RenderSettings::Fog()); });
  }
  void TearDown() override { RenderSettings::Reset(); }

  // The camera hangs 10 above the origin and is pitched 90 degrees to look straight down. A null
  // tag leaves the object untagged.
  static Camera* AddCamera(const char* name, const char* tag) {
    GameObject* object = GameObject::Create(name);
    if (tag) object->SetTag(tag);
    object->transform().SetPosition({0, 10, 0});
    object->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    return object->AddComponent<Camera>();
  }
  void DrawFrame() { DrawSceneFrame(canvas_->Draw()); }

  Engine engine_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  RenderRegistration seen_;
  std::vector<bool> fogWhileDrawing_;
};

TEST_F(NoFogTest, SwitchesFogOffOnlyWhileItsCameraDrawsAndRestoresTheRememberedSetting) {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::White());
  RenderSettings::SetFogStartDistance(0);
  // The quad lies 10 from the camera, past the fog's end at 5, so with fog on it turns fully white
  // and with fog off it stays red. The centre pixel therefore tells the two cases apart.
  RenderSettings::SetFogEndDistance(5);
  Camera* camera = AddCamera("Main Camera", "MainCamera");
  camera->SetBackgroundColor(Color::Black());
  auto* noFog = camera->gameObject().AddComponent<NoFog>();
  GameObject* quad = GameObject::Create("Quad");
  quad->AddComponent<ShapeRenderer>(Shape::Quad, Vector2{4, 4}, Material::Create(Color(1, 0, 0)));

  // Start has to run before any drawing, because that is when NoFog reads the setting it will
  // later restore.
  engine_.Frame(0.02f);
  EXPECT_TRUE(noFog->isFogEnabled) << "read at start";
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(fogWhileDrawing_, (std::vector<bool>{false, false}));
  EXPECT_TRUE(RenderSettings::Fog()) << "restored after each frame";
  EXPECT_EQ(canvas_->PixelAt(50, 50), (Pixel{255, 0, 0, 255})) << "drawn without fog";

  // The remembered value wins over a later change, as the scene's setting it stands for.
  RenderSettings::SetFog(false);
  // Fog goes in as false and comes out as true, since the value remembered at start is written
  // back after the camera has drawn.
  DrawFrame();
  EXPECT_TRUE(RenderSettings::Fog());

  fogWhileDrawing_.clear();
  noFog->SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(fogWhileDrawing_, std::vector<bool>{true}) << "a disabled NoFog leaves the fog alone";
  EXPECT_EQ(canvas_->PixelAt(50, 50), (Pixel{255, 255, 255, 255}));
}

TEST_F(NoFogTest, RemembersFogOffAndOtherCamerasKeepTheirFog) {
  Camera* main = AddCamera("Main Camera", "MainCamera");
  Camera* minimap = AddCamera("Minimap", nullptr);
  auto* noFog = minimap->gameObject().AddComponent<NoFog>();
  // Fog is switched on after the component is added but before the frame, so reading true below
  // shows the value is taken at start.
  RenderSettings::SetFog(true);
  engine_.Frame(0.02f);
  EXPECT_TRUE(noFog->isFogEnabled);

  DrawFrame();
  EXPECT_EQ(fogWhileDrawing_, std::vector<bool>{true}) << "the main camera keeps its fog";
  // The events are raised by hand to test each camera alone. NoFog has to ignore this one, which
  // carries another camera.
  Camera::PreRender.Invoke(*main);
  EXPECT_TRUE(RenderSettings::Fog());

  Camera::PreRender.Invoke(*minimap);
  EXPECT_FALSE(RenderSettings::Fog());
  Camera::PostRender.Invoke(*minimap);
  EXPECT_TRUE(RenderSettings::Fog());

  // A NoFog that starts while fog is off restores off, whatever was switched on since.
  Camera* overview = AddCamera("Overview", nullptr);
  auto* late = overview->gameObject().AddComponent<NoFog>();
  RenderSettings::SetFog(false);
  engine_.Frame(0.02f);
  EXPECT_FALSE(late->isFogEnabled);
  // Fog is on again before the events, so ending with false can only come from the value
  // remembered in the second frame.
  RenderSettings::SetFog(true);
  Camera::PreRender.Invoke(*overview);
  EXPECT_FALSE(RenderSettings::Fog());
  Camera::PostRender.Invoke(*overview);
  EXPECT_FALSE(RenderSettings::Fog());
}

}  // namespace
}  // namespace tuft
