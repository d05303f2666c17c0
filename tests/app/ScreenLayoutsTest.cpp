// Layouts based on others: a variant takes its base's placements for what it does not place
// itself, and a base that is missing or based on the variant in turn is named, not followed.
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenLayouts.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;

// Only the path and the anchored position are set; the rest of the placement stays at its
// defaults.
LayoutPlacement At(const char* path, Vector2 position) {
  LayoutPlacement placement;
  placement.path = path;
  placement.anchoredPosition = position;
  return placement;
}

ScreenLayout Layout(const char* name, float minAspect, const char* basedOn,
                    std::vector<LayoutPlacement> placements) {
  ScreenLayout layout;
  layout.name = name;
  layout.minAspect = minAspect;
  layout.basedOn = basedOn;
  layout.placements = std::move(placements);
  return layout;
}

class ScreenLayoutsTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the engine already exists when the
  // objects are made. A and B start at (1, 1), a value no layout in these tests gives, so reading
  // it back means that no placement holds the object.
  ScreenLayoutsTest() {
    Screen::SetSize(1600, 900);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (const char* name : {"A", "B"}) {
      GameObject* child = GameObject::Create(name);
      child->transform().SetParent(&canvas->transform(), false);
      RectTransform::Of(*child).SetAnchoredPosition({1, 1});
    }
    layouts = GameObject::Create("Screen Layouts")->AddComponent<ScreenLayouts>();
  }
  // A missing object fails the test with its path and yields a zero vector, so the caller carries
  // on without following a null pointer.
  static Vector2 PositionOf(const char* path) {
    GameObject* object = FindGameObject(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? RectTransform::Of(*object).AnchoredPosition() : Vector2{};
  }

  // Declared before the engine, so it is built first and destroyed last and spans the engine's
  // whole life.
  LogCapture log;
  Engine engine;
  ScreenLayouts* layouts = nullptr;
};

// The aspect picks the layout: 1600/900 is 1.78 and reaches 1.5 for Wide, 1200/900 is 1.33 and
// reaches only 1 for Landscape, and 900/1200 is 0.75, which leaves Base.
TEST_F(ScreenLayoutsTest, AVariantTakesItsBasePlacementsWhereItGivesNone) {
  // Listed before its base, and the base before its own base: the order does not matter.
  layouts->layouts = {
      Layout("Wide", 1.5f, "Landscape", {At("Canvas/B", {30, 0})}),
      Layout("Landscape", 1, "Base", {At("Canvas/A", {10, 0}), At("Canvas/B", {20, 0})}),
      Layout("Base", 0, "", {}),
  };
  engine.Frame(kFrame);
  EXPECT_EQ(layouts->Active(), "Wide");
  EXPECT_EQ(PositionOf("Canvas/A"), (Vector2{10, 0})) << "from the base";
  EXPECT_EQ(PositionOf("Canvas/B"), (Vector2{30, 0})) << "its own";
  Screen::SetSize(1200, 900);
  engine.Frame(kFrame);
  EXPECT_EQ(layouts->Active(), "Landscape");
  EXPECT_EQ(PositionOf("Canvas/B"), (Vector2{20, 0}));
  Screen::SetSize(900, 1200);
  engine.Frame(kFrame);
  EXPECT_EQ(layouts->Active(), "Base");
  EXPECT_EQ(PositionOf("Canvas/A"), (Vector2{1, 1})) << "the scene's value again";
  EXPECT_FALSE(log.ContainsText("[ScreenLayouts"));
}

// The aspect of 1.78 reaches 1.7, so Lost is active and its own placement applies although its
// base is unknown. B stays at (1, 1) because Ping, which places it, is not active; the messages
// about the loops show that inactive layouts are checked too.
TEST_F(ScreenLayoutsTest, AMissingOrCircularBaseIsNamedAndTheLayoutKeepsItsOwnPlacements) {
  layouts->layouts = {
      Layout("Lost", 1.7f, "Nowhere", {At("Canvas/A", {10, 0})}),
      Layout("Ping", 1, "Pong", {At("Canvas/B", {20, 0})}),
      Layout("Pong", 0.5f, "Ping", {}),
      Layout("Self", 0, "Self", {}),
  };
  engine.Frame(kFrame);
  EXPECT_EQ(layouts->Active(), "Lost");
  EXPECT_EQ(PositionOf("Canvas/A"), (Vector2{10, 0}));
  EXPECT_EQ(PositionOf("Canvas/B"), (Vector2{1, 1}));
  EXPECT_TRUE(log.ContainsText("\"Lost\" is based on \"Nowhere\", which is no layout"));
  EXPECT_TRUE(log.ContainsText("is based on it in turn"));
  EXPECT_TRUE(log.ContainsText("\"Self\" is based on \"Self\""));
}

}  // namespace
}  // namespace tuft
