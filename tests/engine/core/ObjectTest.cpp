/*
 * Covers the life of objects and the ways to reach them: ids and Refs, cloning, transforms, scene
 * loads, lookups, listings and contact hearers. A test builds a small tree in the engine's active
 * scene and checks it directly. Where destruction or a scene load is involved it runs one short
 * frame first, since a destroyed object stays alive until the frame ends. The small component
 * classes give the lookups, clones and hearer lists something to find.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"

namespace tuft {
namespace {

// value is not declared among the fields, yet the clone test expects it to be carried over, so
// plain members must survive cloning without being declared.
class Holder : public Component {
  TUFT_COMPONENT(Holder)
 public:
  Ref<GameObject> target;
  Ref<GameObject> outside;
  int value = 0;
};

TUFT_FIELDS(Holder, Component) {
  fields.Field("target", &Holder::target);
  fields.Field("outside", &Holder::outside);
}

class Marker : public Component {
  TUFT_COMPONENT(Marker)
};

TUFT_FIELDS(Marker, Component) {}

// Contact hooks declared by the class itself, privately, and only through a base.
class Toucher : public Component {
  // This macro stands without a TUFT_FIELDS block, unlike TUFT_COMPONENT above.
  TUFT_COMPONENT_WITHOUT_FIELDS(Toucher)

 private:
  // Private on purpose: finding hearers must work without being able to name the hook from
  // outside.
  void OnTriggerEnter(Collider& /*other*/) override {}
};

class Clicked : public Component {
 public:
  void OnMouseDown() override {}
};

// Overrides no hook itself; it counts as a hearer through the override it inherits from Clicked.
class ClickedLeaf final : public Clicked {
  TUFT_COMPONENT_WITHOUT_FIELDS(ClickedLeaf)
};

class ObjectTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(ObjectTest, IdsAreUniqueNonZeroAndRefsReadNullAfterDestruction) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  EXPECT_NE(a->InstanceId(), 0u);
  EXPECT_NE(a->InstanceId(), b->InstanceId());
  Ref<GameObject> ref(a);
  // Nothing destroys the transform by name. It must go with its object.
  Ref<Transform> transformRef(&a->transform());
  Destroy(a);
  EXPECT_TRUE(ref) << "alive until the end of the frame";
  engine.Frame(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(transformRef);
  // A dead Ref still gives the id it was made with, and that id must no longer lead to an object.
  EXPECT_EQ(Object::FindById(ref.Id()), nullptr);
}

TEST_F(ObjectTest, RefsStayNullWhenTheirSlotGoesToANewObject) {
  GameObject* first = GameObject::Create("First");
  Ref<GameObject> ref(first);
  Destroy(first);
  engine.Frame(0.01f);
  std::vector<GameObject*> later;
  // Several new objects give the freed slot a chance to be taken again. A Ref that went by slot
  // alone would then read one of them instead of null.
  for (int i = 0; i < 8; ++i) later.push_back(GameObject::Create("Later"));
  EXPECT_FALSE(ref);
  for (GameObject* o : later) EXPECT_EQ(Ref<GameObject>(o).Get(), o);
}

TEST_F(ObjectTest, WorldPoseMatchesTheSeparateGettersBitForBit) {
  GameObject* root = GameObject::Create("Root");
  // Turns and uneven scales at two levels make the order of the arithmetic matter, so a WorldPose
  // that composed the chain differently from the getters would differ in rounding.
  root->transform().SetLocalPosition({1.5f, -2, 3});
  root->transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
  root->transform().SetLocalScale({2, 0.5f, 3});
  GameObject* middle = GameObject::Create("Middle", root->transform());
  middle->transform().SetLocalPosition({0.3f, 0.7f, -1.1f});
  middle->transform().SetLocalRotation(Quaternion::Euler(-40, 5, 75));
  middle->transform().SetLocalScale({1.3f, 1.7f, 0.9f});
  GameObject* leaf = GameObject::Create("Leaf", middle->transform());
  leaf->transform().SetLocalPosition({-0.2f, 0.9f, 0.4f});
  leaf->transform().SetLocalRotation(Quaternion::Euler(33, -12, 8));
  for (GameObject* o : {root, middle, leaf}) {
    Vector3 position, scale;
    Quaternion rotation;
    o->transform().WorldPose(position, rotation, scale);
    EXPECT_EQ(position, o->transform().Position()) << o->Name();
    EXPECT_EQ(scale, o->transform().LossyScale()) << o->Name();
    const Quaternion expected = o->transform().Rotation();
    // Compared part by part with exact float equality, with no tolerance for rounding.
    EXPECT_EQ(rotation.x, expected.x);
    EXPECT_EQ(rotation.y, expected.y);
    EXPECT_EQ(rotation.z, expected.z);
    EXPECT_EQ(rotation.w, expected.w);
  }
}

TEST_F(ObjectTest, InstantiateClonesTheTreeAndRemapsInnerReferences) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::CreateTemplate("Root");
  // Created under a template's transform, so it belongs to the tree that gets cloned; Outside does
  // not.
  GameObject* child = GameObject::Create("Child", root->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  auto* holder = root->AddComponent<Holder>();
  holder->target = child;
  holder->outside = outside;
  holder->value = 7;

  // Passing a component clones its whole object with the children and returns the matching
  // component on the clone.
  auto* cloneHolder = Instantiate(*holder);
  ASSERT_NE(cloneHolder, nullptr);
  GameObject& clone = cloneHolder->gameObject();
  ASSERT_EQ(clone.transform().ChildCount(), 1u);
  GameObject& cloneChild = clone.transform().GetChild(0).gameObject();
  EXPECT_EQ(cloneHolder->value, 7);
  EXPECT_EQ(cloneHolder->target.Get(), &cloneChild) << "inner reference points at the clone";
  EXPECT_EQ(cloneHolder->outside.Get(), outside) << "outer reference stays";
  EXPECT_EQ(cloneChild.transform().LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_NE(cloneChild.InstanceId(), child->InstanceId());
}

TEST_F(ObjectTest, WorldTransformsComposeAndSetParentKeepsWorldPose) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("C", parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
  // moved by the parent's 10 to x = 12.
  Vector3 world = child->transform().Position();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);

  child->transform().SetParent(nullptr);
  Vector3 after = child->transform().Position();
  EXPECT_NEAR(after.x, 12, 1e-4);
  // With no parent left to supply the scale, the child's own local scale has to become 2 to keep
  // its world size.
  EXPECT_NEAR(child->transform().LocalScale().x, 2, 1e-4);
  EXPECT_EQ(child->Parent(), nullptr);
}

TEST_F(ObjectTest, SurvivorsStayAcrossSceneLoadsAndOthersGo) {
  // The builder passes its scene on, so Fresh is created in the scene being loaded.
  engine.Scenes().RegisterScene("Next", [](Scene& scene) { GameObject::Create("Fresh", &scene); });
  GameObject* keep = GameObject::Create("Keep");
  GameObject::Create("Drop");
  DontDestroyOnLoad(*keep);
  Ref<GameObject> keepRef(keep);
  ASSERT_TRUE(engine.Scenes().LoadScene("Next"));
  engine.Frame(0.01f);
  EXPECT_TRUE(keepRef);
  EXPECT_NE(FindGameObject("Fresh"), nullptr);
  EXPECT_EQ(FindGameObject("Drop"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Next");
}

TEST_F(ObjectTest, LookupsFindActiveObjectsByTypePathAndUniqueName) {
  GameObject* ui = GameObject::Create("Canvas");
  GameObject* button = GameObject::Create("Button", ui->transform());
  button->AddComponent<Marker>();
  GameObject* hidden = GameObject::Create("Other");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  GameObject::Create("Twin");
  GameObject::Create("Twin");

  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  // Passing true includes inactive objects, which brings in the Marker on Other.
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(FindGameObject("Canvas/Button"), button);
  // A bare name also finds an object below the root, as long as one object alone has it.
  EXPECT_EQ(FindGameObject("Button"), button);
  bool ambiguous = false;
  // Two matches give null rather than an arbitrary one, and the flag tells this apart from a name
  // that is not there.
  EXPECT_EQ(FindGameObject("Twin", &ambiguous), nullptr);
  EXPECT_TRUE(ambiguous);
  EXPECT_EQ(FindGameObject("Canvas/Nope"), nullptr);
}

TEST_F(ObjectTest, HiddenObjectsStayOutOfTheListing) {
  GameObject::Create("Shown");
  GameObject::Create("Hidden")->SetFlags(HideFlags::HideInHierarchy);
  auto listed = engine.Scenes().ActiveScene().ListObjects();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->Name(), "Shown");
}

TEST_F(ObjectTest, DestroyingAComponentLeavesTheObject) {
  GameObject* a = GameObject::Create("A");
  auto* marker = a->AddComponent<Marker>();
  Ref<Marker> ref(marker);
  Destroy(marker);
  EXPECT_EQ(a->GetComponent<Marker>(), nullptr) << "a queued component is no longer found";
  engine.Frame(0.01f);
  EXPECT_FALSE(ref);
  // What remains is the transform, which is a component of the object too.
  EXPECT_EQ(a->Components().size(), 1u);
}

TEST_F(ObjectTest, ContactHearersAreThoseDeclaringHooksAndFollowComponentsComingAndGoing) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Marker>();
  auto* toucher = a->AddComponent<Toucher>();
  // Starts from an empty vector at each call, so the result shows the current hearers in the order
  // they were added.
  const auto hearers = [a] {
    std::vector<Component*> out;
    a->GetContactHearers(out);
    return out;
  };
  EXPECT_EQ(hearers(), std::vector<Component*>{toucher}) << "the transform and Marker hear nothing";

  auto* clicked = a->AddComponent<ClickedLeaf>();
  EXPECT_EQ(hearers(), (std::vector<Component*>{toucher, clicked})) << "a base's hook counts";

  Destroy(toucher);
  EXPECT_EQ(hearers(), std::vector<Component*>{clicked}) << "a queued one hears no more";
  engine.Frame(0.01f);
  EXPECT_EQ(hearers(), std::vector<Component*>{clicked});
  // A new Toucher joins at the end; it does not take the place of the destroyed one.
  auto* again = a->AddComponent<Toucher>();
  EXPECT_EQ(hearers(), (std::vector<Component*>{clicked, again}));

  GameObject* copy = Instantiate(*a);
  std::vector<Component*> copied;
  copy->GetContactHearers(copied);
  // The copy must list its own components. Had it taken over a's list, copied[0] would be clicked
  // and would belong to a.
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0]->gameObject().Name(), copy->Name());
  EXPECT_NE(copied[0], clicked);
}

}  // namespace
}  // namespace tuft
