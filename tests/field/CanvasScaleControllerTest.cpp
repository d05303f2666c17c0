/*
 * Checks how a waking CanvasScaleController picks the scaler's match value from the screen's
 * proportions. The fixture builds a camera and a scaled canvas, and a helper wakes a new
 * controller after the screen size is set. The result is read straight back from the scaler, with
 * no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "field/CanvasScaleController.h"

namespace tuft {
namespace {

class CanvasScaleControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    scaler = canvasObject->AddComponent<CanvasScaler>();
    // Halfway is neither of the two values the controller is expected to choose, so an untouched
    // scaler can be told from a written one.
    scaler->SetMatchWidthOrHeight(0.5f);
  }
  // Wakes a controller with the given references, as the scene builder links them.
  void Wake(Camera* withCamera, CanvasScaler* withScaler) {
    GameObject* object = GameObject::Create("Canvas Scale");
    // The object stays inactive until both references are set, so that the controller does not
    // wake without them.
    object->SetActive(false);
    auto* controller = object->AddComponent<CanvasScaleController>();
    controller->mainCamera = withCamera;
    controller->scaler = withScaler;
    object->SetActive(true);
  }
  Engine engine;
  Camera* camera = nullptr;
  CanvasScaler* scaler = nullptr;
};

TEST_F(CanvasScaleControllerTest, ScreensWiderThanNineBySixteenMatchHeight) {
  struct Case {
    int width, height;
    float match;
  } cases[] = {
      {1080, 1920, 0},  // exactly 0.5625: width
      {1080, 2340, 0},  // taller phones: width
      {1080, 1800, 1},  // 0.6: height
      {1536, 2048, 1},  // tablets: height
      {1920, 1080, 1},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    // Reset on each pass, or a match left by the previous case could pass for this one's result.
    scaler->SetMatchWidthOrHeight(0.5f);
    Wake(camera, scaler);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << " x " << c.height;
  }
}

TEST_F(CanvasScaleControllerTest, WithoutBothReferencesNothingChanges) {
  // This shape gives 1 when both references are present, so a remaining 0.5 means neither call
  // wrote to the scaler.
  Screen::SetSize(1080, 1800);
  Wake(nullptr, scaler);
  Wake(camera, nullptr);
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
}

}  // namespace
}  // namespace tuft
