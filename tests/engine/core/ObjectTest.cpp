#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"

namespace tuft {
namespace {

class Holder : public Component {
  TUFT_COMPONENT(Holder)
 public:
  void RemapReferences(const CloneMap& map) override {
    target = map.Map(target);
    outside = map.Map(outside);
  }
  Ref<GameObject> target;
  Ref<GameObject> outside;
  int value = 0;
};

class Marker : public Component {
  TUFT_COMPONENT(Marker)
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
  Ref<Transform> transformRef(&a->transform());
  Destroy(a);
  EXPECT_TRUE(ref) << "alive until the end of the frame";
  engine.Frame(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(Object::FindById(ref.Id()), nullptr);
}

TEST_F(ObjectTest, InstantiateClonesTheTreeAndRemapsInnerReferences) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::CreateTemplate("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  auto* holder = root->AddComponent<Holder>();
  holder->target = child;
  holder->outside = outside;
  holder->value = 7;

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
  Vector3 world = child->transform().Position();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);

  child->transform().SetParent(nullptr);
  Vector3 after = child->transform().Position();
  EXPECT_NEAR(after.x, 12, 1e-4);
  EXPECT_NEAR(child->transform().LocalScale().x, 2, 1e-4);
  EXPECT_EQ(child->Parent(), nullptr);
}

TEST_F(ObjectTest, SurvivorsStayAcrossSceneLoadsAndOthersGo) {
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
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(FindGameObject("Canvas/Button"), button);
  EXPECT_EQ(FindGameObject("Button"), button);
  bool ambiguous = false;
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
  EXPECT_EQ(a->Components().size(), 1u);
}

}  // namespace
}  // namespace tuft
