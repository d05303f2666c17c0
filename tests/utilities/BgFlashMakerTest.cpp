/*
 * Checks a colour flash that fades a camera background or a sprite to the flash colour and back to
 * its starting colour. Tests start it with MakeFlash and then advance the engine in steps of 0.05
 * s, comparing the colour at known points.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "utilities/BgFlashMaker.h"

namespace tuft {
namespace {

// Compares red, green and blue only; a difference in alpha goes unnoticed.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class BgFlashMakerTest : public ::testing::Test {
 protected:
  // The tagged camera exists before the flash component is added, so the component can find it as
  // its default target.
  BgFlashMakerTest() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    camera = object->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f));
    flash = GameObject::Create("Flash")->AddComponent<BgFlashMaker>();
  }
  // Frames of 0.05 s of game time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(0.05f);
  }
  Engine engine;
  Camera* camera = nullptr;
  BgFlashMaker* flash = nullptr;
};

// One frame is half of the 0.1 s rise: red goes from 0.2 to 0.6, the others from 0.2 to 0.1. Five
// frames are 0.25 s, half of the 0.5 s return.
TEST_F(BgFlashMakerTest, FadesTheBackgroundToTheFlashAndBack) {
  EXPECT_EQ(flash->targetCamera.Get(), camera) << "the main camera, without a designer target";
  flash->flashColor = Color(1, 0, 0);
  flash->flashAppearTime = 0.1f;
  flash->flashDisappearTime = 0.5f;
  flash->MakeFlash();
  ExpectColor(camera->BackgroundColor(), Color(0.2f, 0.2f, 0.2f));
  Frames(1);
  ExpectColor(camera->BackgroundColor(), Color(0.6f, 0.1f, 0.1f));
  Frames(1);
  ExpectColor(camera->BackgroundColor(), Color(1, 0, 0));
  Frames(5);
  ExpectColor(camera->BackgroundColor(), Color(0.6f, 0.1f, 0.1f));  // half way back
  Frames(5);
  ExpectColor(camera->BackgroundColor(), Color(0.2f, 0.2f, 0.2f));
  EXPECT_FALSE(flash->IsFlashing());
}

// The multiplier 0.5 turns white into 0.5 grey. The second flash begins while the first is
// running, yet must end at the original 0.2, not at the colour it interrupted.
TEST_F(BgFlashMakerTest, ANewFlashStopsTheRunningOneAndAMultiplierDims) {
  flash->MakeFlash();
  Frames(3);
  flash->MakeFlash(0.5f);
  Frames(1);
  ExpectColor(camera->BackgroundColor(), Color(0.5f, 0.5f, 0.5f));
  Frames(20);
  ExpectColor(camera->BackgroundColor(), Color(0.2f, 0.2f, 0.2f));  // the starting colour
}

TEST(BgFlashMakerSpriteTest, FlashesASpriteOnItsObject) {
  Engine engine;
  GameObject* object = GameObject::Create("Background");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->SetColor(Color(0, 0, 1));
  auto* flash = object->AddComponent<BgFlashMaker>();
  EXPECT_EQ(flash->spriteRenderer.Get(), sprite);
  // With no rise time the full colour is there straight after MakeFlash, before any frame runs.
  flash->flashAppearTime = 0;
  flash->MakeFlash();
  ExpectColor(sprite->Color(), Color(1, 1, 1));
  for (int i = 0; i < 20; ++i) engine.Frame(0.05f);
  ExpectColor(sprite->Color(), Color(0, 0, 1));
}

}  // namespace
}  // namespace tuft
