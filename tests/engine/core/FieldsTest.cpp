// The declared field list of a component: a clone's references follow it into the clone, a
// derived type carries its base's fields, and reads and writes go through the same list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace tuft {
namespace {

using nlohmann::json;

// Holds one field of each kind the list has to handle: references to an object and to a component,
// a list of references, a number, an enum and a colour.
class Linker : public Component {
  TUFT_COMPONENT(Linker)
 public:
  enum class Mode { Quiet, Loud };
  Ref<GameObject> target;
  Ref<Transform> place;
  std::vector<Ref<Linker>> peers;
  float speed = 2;
  Mode mode = Mode::Quiet;
  Color tint = Color::White();
};

// The second argument names the base type, whose declared fields are placed ahead of the ones
// listed here. A new member takes part in cloning, reading and writing only once it is listed.
TUFT_FIELDS(Linker, Component) {
  fields.Field("target", &Linker::target);
  fields.Field("place", &Linker::place);
  fields.Field("peers", &Linker::peers);
  fields.Field("speed", &Linker::speed).Unit("world units per second").Range(0, 10);
  // The name pairs decide the stored text, so Mode::Loud is written as "Loud" and not as a number.
  fields.Enum("mode", &Linker::mode, EnumNames<Mode>{{"Quiet", Mode::Quiet}, {"Loud", Mode::Loud}});
  fields.Field("tint", &Linker::tint);
}

class LoudLinker final : public Linker {
  TUFT_COMPONENT(LoudLinker)
 public:
  Ref<GameObject> extra;
};

TUFT_FIELDS(LoudLinker, Linker) { fields.Field("extra", &LoudLinker::extra); }

class FieldsTest : public ::testing::Test {
 protected:
  Engine engine;
};

// The target, place and first peer all refer to the template's own Child, so in the clone they
// must refer to the clone's Child. Copying them unchanged would leave the clone steering the
// template's objects.
TEST_F(FieldsTest, AClonesReferencesPointIntoTheCloneInsideAndStayOutside) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::CreateTemplate("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  auto* linker = root->AddComponent<LoudLinker>();
  auto* peer = child->AddComponent<Linker>();
  linker->target = child;
  linker->place = &child->transform();
  // The null entry must survive as null, and in its place, so the clone's list also has two
  // entries.
  linker->peers = {peer, nullptr};
  linker->extra = outside;
  // A reference held by a component further down the tree follows the same rule as one on the
  // root.
  peer->target = outside;

  GameObject* clone = Instantiate(*root);
  auto* cloned = clone->GetComponent<LoudLinker>();
  GameObject* clonedChild = clone->FindChild("Child");
  ASSERT_NE(clonedChild, nullptr);
  EXPECT_EQ(cloned->target.Get(), clonedChild);
  EXPECT_EQ(cloned->place.Get(), &clonedChild->transform());
  ASSERT_EQ(cloned->peers.size(), 2u);
  EXPECT_EQ(cloned->peers[0].Get(), clonedChild->GetComponent<Linker>());
  EXPECT_EQ(cloned->peers[1].Get(), nullptr);
  EXPECT_EQ(cloned->extra.Get(), outside) << "a base's reference outside the tree stays";
  EXPECT_EQ(clonedChild->GetComponent<Linker>()->target.Get(), outside);
}

TEST_F(FieldsTest, ADerivedTypeListsItsBasesFieldsFirst) {
  const FieldTable& table = LoudLinker::StaticFields();
  EXPECT_EQ(table.TypeName(), "LoudLinker");
  // Six fields come from Linker and one from LoudLinker.
  ASSERT_EQ(table.Fields().size(), 7u);
  EXPECT_EQ(table.Fields().front().name, "target");
  EXPECT_EQ(table.Fields().back().name, "extra");
  EXPECT_EQ(table.Find("speed")->unit, "world units per second");
  // A list of references is flagged as a reference field too, not just a single one.
  EXPECT_TRUE(table.Find("peers")->reference);
  EXPECT_FALSE(table.Find("tint")->reference);
}

TEST_F(FieldsTest, ValuesWrittenReadBackToTheSameComponent) {
  // This component is attached to no GameObject; the fields are written and read on the bare
  // instance.
  Linker source;
  source.speed = 7.5f;
  source.mode = Linker::Mode::Loud;
  source.tint = Color(1, 0.5f, 0, 1);
  // The callback decides how a referenced GameObject is written. Null is enough here, because the
  // source's references are all unset.
  const FieldWriter writer([](const GameObject&, json& out) { out = nullptr; });
  json written = json::object();
  // Each value is stored under its field's name, and the loop below looks it up by that same name,
  // so names must be unique within a table.
  for (const FieldInfo& field : Linker::StaticFields().Fields()) {
    field.write(source, written[field.name], writer);
  }
  EXPECT_EQ(written["mode"], "Loud");
  EXPECT_EQ(written["speed"], 7.5);

  Linker target;
  FieldReader reader;
  for (const FieldInfo& field : Linker::StaticFields().Fields()) {
    field.read(field, target, written[field.name], reader);
  }
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(target.speed, 7.5f);
  EXPECT_EQ(target.mode, Linker::Mode::Loud);
  // The green value 0.5 is 127.5 / 255, so storing it as a whole byte would change it.
  EXPECT_EQ(target.tint, source.tint) << "a colour off the 1/255 steps keeps its floats";
}

}  // namespace
}  // namespace tuft
