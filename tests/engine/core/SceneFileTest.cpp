// Scene files: the loader builds a tree whose references resolve whatever the order of the
// objects, wakes it only once they are in, keeps nothing of a file with a problem, and reads back
// what the writer wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

namespace tuft {
namespace {

using nlohmann::json;

// Notes in Awake what was already in place, so a test can tell whether links and values arrived
// before the hook or after it.
class Pointer : public Component {
  TUFT_COMPONENT(Pointer)
 public:
  Ref<Pointer> next;
  Ref<GameObject> spare;
  float speed = 1;
  bool sawNextAtAwake = false;
  // Below the minimum of 0 that speed accepts, so -1 means Awake has not run.
  float speedAtAwake = -1;
  void Awake() override {
    sawNextAtAwake = static_cast<bool>(next);
    speedAtAwake = speed;
  }
};

TUFT_FIELDS(Pointer, Component) {
  fields.Field("next", &Pointer::next);
  fields.Field("spare", &Pointer::spare);
  // The minimum is what makes the loader refuse a speed of -2 in the test of problem files.
  fields.Field("speed", &Pointer::speed).Min(0);
}

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    // The loader and the writer are both handed this registry, so the component types the files
    // use are entered before a test starts.
    registry.Register<Transform>();
    registry.Register<Pointer>();
  }
  Scene& Active() { return engine.Scenes().ActiveScene(); }

  Engine engine;
  ComponentRegistry registry;
};

TEST_F(SceneFileTest, ReferencesResolveWhateverTheOrderAndAwakeSeesThem) {
  // First points ahead to an object that comes later, and Child points back, so neither reading
  // order could resolve both on the way.
  const json scene = json::parse(R"({"objects": [
    {"name": "First", "components": [{"component": "Pointer", "next": "Second/Child"}]},
    {"name": "Second", "transform": {"localPosition": [1, 2, 3]},
     "children": [{"name": "Child", "active": false,
                   "components": [{"component": "Pointer", "next": "First", "spare": "Second"}]}]}
  ]})");
  SceneLoader loader(registry);
  loader.AddScene("game.json", scene, Active());
  // Finish links and wakes what AddScene read. On failure it returns false, and Errors holds the
  // reasons.
  ASSERT_TRUE(loader.Finish()) << ::testing::PrintToString(loader.Errors());

  const std::vector<GameObject*> roots = loader.Roots("game.json");
  ASSERT_EQ(roots.size(), 2u);
  auto* first = roots[0]->GetComponent<Pointer>();
  GameObject* child = roots[1]->FindChild("Child");
  ASSERT_NE(child, nullptr);
  // The path names an object, but next is a Ref to a Pointer, so it resolves to that object's
  // Pointer. The same kind of path in spare gives the object itself.
  EXPECT_EQ(first->next.Get(), child->GetComponent<Pointer>());
  EXPECT_TRUE(first->sawNextAtAwake) << "objects wake only once their references are in";
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_EQ(child->GetComponent<Pointer>()->spare.Get(), roots[1]);
  EXPECT_EQ(roots[1]->transform().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneFileTest, TheProgramSetsValuesOnTheLinkedTreeBeforeItWakes) {
  const json scene = json::parse(R"({"objects": [
    {"name": "A", "components": [{"component": "Pointer", "next": "B"}]},
    {"name": "B", "components": [{"component": "Pointer"}]}
  ]})");
  SceneLoader loader(registry);
  loader.AddScene("game.json", scene, Active());
  bool linked = false;
  // The callback runs between linking and waking: next already resolves inside it, and the speed
  // set there is the one Awake sees.
  ASSERT_TRUE(loader.Finish([&] {
    Pointer* a = loader.Roots("game.json")[0]->GetComponent<Pointer>();
    linked = a->next.Get() == loader.Roots("game.json")[1]->GetComponent<Pointer>();
    a->speed = 5;
  }));
  EXPECT_TRUE(linked);
  EXPECT_EQ(loader.Roots("game.json")[0]->GetComponent<Pointer>()->speedAtAwake, 5);

  SceneLoader broken(registry);
  // A number as the name is a problem, so Finish fails and must skip the callback.
  broken.AddScene("bad.json", json::parse(R"({"objects": [{"name": 1}]})"), Active());
  bool ran = false;
  EXPECT_FALSE(broken.Finish([&] { ran = true; }));
  EXPECT_FALSE(ran) << "nothing is left to set";
}

TEST_F(SceneFileTest, AFileWithAProblemKeepsNothingAndReportsEveryProblem) {
  const json scene = json::parse(R"({"objects": [
    {"name": "A", "components": [{"component": "Pointer", "speed": -2, "next": "Nowhere"}]},
    {"name": "B", "colour": 3}
  ]})");
  SceneLoader loader(registry);
  loader.AddScene("game.json", scene, Active());
  EXPECT_FALSE(loader.Finish());
  // The order shows two passes. Values and keys are checked while the objects are read, and
  // references are resolved afterwards, so the missing target in objects[0] is listed after the
  // unknown key in objects[1].
  EXPECT_EQ(loader.Errors(),
            (std::vector<std::string>{
                "game.json: $.objects[0].components[0].speed is out of range: -2 is not at least 0",
                "game.json: $.objects[1].colour is not a key of an object",
                "game.json: $.objects[0].components[0].next names no object: this file has no "
                "root \"Nowhere\""}));
  // Nothing remains, not even objects whose own entry had no problem of its own to stop them.
  EXPECT_TRUE(Active().Roots().empty());
}

TEST_F(SceneFileTest, WhatTheWriterWritesLoadsBackTheSame) {
  GameObject* root = GameObject::Create("Root");
  root->SetLayer(4);
  GameObject* child = GameObject::Create("Child", root->transform());
  child->transform().SetLocalScale({2, 2, 2});
  auto* pointer = root->AddComponent<Pointer>();
  pointer->next = child->AddComponent<Pointer>();
  // 7.85f widened to double is about 7.8499999, which would not equal the 7.85 expected below. The
  // writer has to give the short decimal that reads back as the same float.
  pointer->speed = 7.85f;
  const json written = WriteSceneObjects({root}, registry);
  EXPECT_EQ(written["objects"][0]["components"][0],
            (json{{"component", "Pointer"}, {"next", "Root/Child"}, {"speed", 7.85}}))
      << "fields at their defaults are left out";
  // Goes at once, since no frame runs before the load that would carry out a queued destruction.
  DestroyImmediate(root);

  SceneLoader loader(registry);
  loader.AddScene("again.json", written, Active());
  ASSERT_TRUE(loader.Finish()) << ::testing::PrintToString(loader.Errors());
  // The writer takes pointers to const objects, and a vector of plain pointers does not convert to
  // that, hence the copy.
  std::vector<const GameObject*> roots;
  for (GameObject* loaded : loader.Roots("again.json")) roots.push_back(loaded);
  // Writing the loaded tree again and comparing the two documents covers names, layer, transforms,
  // components and links in one check.
  EXPECT_EQ(WriteSceneObjects(roots, registry), written);
}

// A child taken from a template keeps the template's tree and values; its entries set the
// copy's own components and add the others.
TEST_F(SceneFileTest, ACopyOfATemplateTakesItsTreeAndTheFileChangesTheCopy) {
  GameObject* source = GameObject::CreateTemplate("Spark");
  source->AddComponent<Pointer>()->speed = 4;
  GameObject::Create("Glow", source->transform());
  const json scene = json::parse(R"({"objects": [{"name": "Lamp", "children": [
    {"name": "Flame", "template": "Spark", "active": false,
     "components": [{"component": "Pointer", "next": "Lamp/Flame"},
                    {"component": "Pointer", "speed": 9}]}]}]})");
  SceneLoader loader(registry);
  loader.AddScene("game.json", scene, Active());
  ASSERT_TRUE(loader.Finish()) << ::testing::PrintToString(loader.Errors());
  GameObject* flame = loader.Roots("game.json").at(0)->FindChild("Flame");
  ASSERT_NE(flame, nullptr);
  EXPECT_FALSE(flame->ActiveSelf());
  EXPECT_NE(flame->FindChild("Glow"), nullptr) << "the template's children come along";
  const std::vector<Pointer*> pointers = flame->GetComponents<Pointer>();
  // Entries pair with the copy's components of the same type in turn: one Pointer came from the
  // template, so the second entry finds none left and adds one.
  ASSERT_EQ(pointers.size(), 2u) << "the first entry sets the copy's Pointer, the second adds";
  EXPECT_EQ(pointers[0]->speed, 4) << "what the entry leaves out keeps the template's value";
  // Flame carries two Pointers, and a path to it resolves to the first.
  EXPECT_EQ(pointers[0]->next.Get(), pointers[0]);
  EXPECT_EQ(pointers[1]->speed, 9);
  // Had the entry been applied to the template before copying, its next would be set as well.
  EXPECT_EQ(source->GetComponent<Pointer>()->next.Get(), nullptr) << "the template is untouched";
}

}  // namespace
}  // namespace tuft
