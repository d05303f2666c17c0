/*
 * Runs the static ObjectPool against real engine objects: a pull clones its source or hands back a
 * pooled object, and a push deactivates, detaches and files it. Two kinds of pool appear, one
 * keyed by a template's root object and one keyed by type for objects that no template handed out.
 * The pool outlives each test's Engine, so the fixture empties the type pools first, measures
 * counts from a starting value and resets the settings afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "utilities/ObjectPool.h"

namespace tuft {
namespace {

using Utilities::ObjectPool;

// Counts activations, so that a test sees the hooks a push and a pull cause.
struct Label : Component {
  TUFT_COMPONENT(Label)
 public:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0;
  int disables = 0;
};

TUFT_FIELDS(Label, Component) {}
struct Spark : Component {
  TUFT_COMPONENT(Spark)
};

TUFT_FIELDS(Spark, Component) {}
struct Ember : Component {
  TUFT_COMPONENT(Ember)
};

TUFT_FIELDS(Ember, Component) {}
struct Shard : Component {
  TUFT_COMPONENT(Shard)
};

TUFT_FIELDS(Shard, Component) {}
// Pushed in the logging test alone, which relies on its first push being the one that makes the
// type pool. A Mote pushed by an earlier test could change which lines are logged.
struct Mote : Component {
  TUFT_COMPONENT(Mote)
};

TUFT_FIELDS(Mote, Component) {}

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The pool lives for the whole run: empty the type pools that earlier tests filled, so that
  // their objects (gone with their engine, or left pooled) never answer this test's pulls.
  void SetUp() override {
    // A component type that a test pushes into its type pool needs a line here; without it,
    // leftovers of that type could answer a later test's pull.
    DrainTypePool<Label>();
    DrainTypePool<Spark>();
    DrainTypePool<Ember>();
    DrainTypePool<Shard>();
    DrainTypePool<Mote>();
    DrainTypePool<GameObject>();
    // Read after the draining, which can lower the count. Pools keyed by earlier tests' templates
    // are not emptied here, so the count may start above zero and Pooled() reports the change from
    // it.
    startCount = ObjectPool::CurrentObjectsCount();
  }
  void TearDown() override {
    // The settings are static and would carry over into the next test. 10000 has to match the
    // pool's initial limit, which AFullPoolDestroysThePushedItem checks before changing it.
    ObjectPool::SetIsLoggingEnabled(false);
    ObjectPool::SetMaxObjectsCount(10000);
    ObjectPool::SetShowPulledObjectsInHierarchy(false);
  }

  template <class T>
  T* MakeTemplate(const std::string& name) {
    GameObject* root = GameObject::CreateTemplate(name);
    return root->AddComponent<T>();
  }
  template <class T>
  void DrainTypePool() {
    // A fresh template has an empty pool of its own, so its pulls empty the type pool first.
    GameObject* probe = GameObject::CreateTemplate("Probe");
    T* source = nullptr;
    // A GameObject is no component, so the branch that adds one must not even be compiled for it.
    if constexpr (std::is_same_v<T, GameObject>) {
      source = probe;
    } else {
      source = probe->AddComponent<T>();
    }
    // Pulls until the pool has to clone the probe. With two objects named Loose in the type pool,
    // the loop takes both out and stops at the third pull, which returns Probe(Clone). These
    // clones are not pushed back, so the name marks a fresh clone and not a leftover.
    while (SceneObjectOf(ObjectPool::PullOrCreate(source))->Name() != "Probe(Clone)") {
    }
  }
  static GameObject* SceneObjectOf(GameObject* object) { return object; }
  static GameObject* SceneObjectOf(Component* component) { return &component->gameObject(); }
  int Pooled() const { return ObjectPool::CurrentObjectsCount() - startCount; }

  Engine engine;
  int startCount = 0;
};

// The pool's log lines carry the transform's instance id, not the game object's id that serves as
// the key for PushUnsafe.
std::string Id(const Component& c) { return std::to_string(c.transform().InstanceId()); }

TEST_F(ObjectPoolTest, PushedCopiesOfATemplateComeBackLastPushedFirst) {
  Label* prefab = MakeTemplate<Label>("Score");
  Label* first = ObjectPool::PullOrCreate(prefab);
  Label* second = ObjectPool::PullOrCreate(prefab);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first, prefab);
  EXPECT_EQ(first->gameObject().Name(), "Score(Clone)");
  EXPECT_FALSE(first->gameObject().IsTemplate());
  EXPECT_EQ(Pooled(), 0);

  ObjectPool::Push(first);
  ObjectPool::Push(second);
  EXPECT_EQ(Pooled(), 2);
  for (Label* pooled : {first, second}) {
    EXPECT_FALSE(pooled->gameObject().ActiveSelf());
    EXPECT_EQ(pooled->gameObject().Flags(), HideFlags::HideInHierarchy);
    EXPECT_EQ(pooled->disables, 1);
  }

  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), second);
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), first);
  EXPECT_EQ(Pooled(), 0);
  for (Label* back : {first, second}) {
    EXPECT_TRUE(back->gameObject().ActiveSelf());
    EXPECT_EQ(back->gameObject().Flags(), HideFlags::None);
    // One enable comes from the cloning, the other from the pull.
    EXPECT_EQ(back->enables, 2);
  }
  // Both are out again: the next pull clones.
  Label* third = ObjectPool::PullOrCreate(prefab);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

TEST_F(ObjectPoolTest, AGameObjectTemplateIsPooledLikeAComponent) {
  GameObject* prefab = GameObject::CreateTemplate("Burst");
  GameObject* copy = ObjectPool::PullOrCreate(prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Burst(Clone)");
  ObjectPool::Push(copy);
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), copy);
}

TEST_F(ObjectPoolTest, AChildComponentOfATemplateIsKeyedByTheTemplateRoot) {
  GameObject* root = GameObject::CreateTemplate("Effect");
  GameObject* child = GameObject::Create("Glow", root->transform());
  Label* inner = child->AddComponent<Label>();
  // The clone is of the component's own object; its pool is the template root's.
  Label* copy = ObjectPool::PullOrCreate(inner);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject().Name(), "Glow(Clone)");
  ObjectPool::Push(copy);
  // Pull and push must arrive at the same key, the one of Effect, although the object that was
  // cloned and pushed is Glow.
  EXPECT_EQ(ObjectPool::PullOrCreate(inner), copy);
}

TEST_F(ObjectPoolTest, ASecondPushOfAPooledObjectIsRefused) {
  Label* prefab = MakeTemplate<Label>("Score");
  Label* copy = ObjectPool::PullOrCreate(prefab);
  ObjectPool::Push(copy);
  LogCapture log;
  ObjectPool::Push(copy);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Object Pool: Object you try to push is already in pool. Object Name = "
                           "Score(Clone), ID = " +
                               Id(*copy)));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Pooled(), 1);
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), copy);
  // Had the second push been filed, two pulls would hand the same object to two users. This pull
  // finds the pool empty and clones.
  EXPECT_NE(ObjectPool::PullOrCreate(prefab), copy);
}

TEST_F(ObjectPoolTest, ASecondPushIntoATypePoolIsRefused) {
  GameObject* handMade = GameObject::Create("Loose");
  Shard* shard = handMade->AddComponent<Shard>();
  ObjectPool::Push(shard);
  LogCapture log;
  ObjectPool::Push(shard);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Object Pool: Object you try to push is already in pool. Object Name = "
                           "Loose, ID = " +
                               Id(*shard)));
  EXPECT_EQ(Pooled(), 1);
}

TEST_F(ObjectPoolTest, PushingATemplateIsRefusedAndLeavesItAlone) {
  Label* prefab = MakeTemplate<Label>("Score");
  LogCapture log;
  // A pooled template would be switched off and could be handed out as if it were a copy, so the
  // push has to stop before it changes the active state, the flags or the count.
  ObjectPool::Push(prefab);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Object Pool: Object you try to push is a prefab. (Score)"));
  EXPECT_TRUE(prefab->gameObject().ActiveSelf());
  EXPECT_EQ(prefab->gameObject().Flags(), HideFlags::None);
  EXPECT_EQ(Pooled(), 0);
}

TEST_F(ObjectPoolTest, EmptyArgumentsAreReported) {
  LogCapture log;
  ObjectPool::Push(static_cast<Label*>(nullptr));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Object Pool: Object you try to push is null."));

  log.Clear();
  GameObject* gone = GameObject::Create("Gone");
  Ref<Label> ref(gone->AddComponent<Label>());
  Destroy(gone);
  // Destroy takes effect when a frame runs. After that the Ref yields null, so the push sees an
  // empty argument and not a dangling pointer.
  engine.Frame(1 / 60.f);
  ObjectPool::Push(ref.Get());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Object Pool: Object you try to push is null."));

  log.Clear();
  EXPECT_EQ(ObjectPool::PullOrCreate(static_cast<const Label*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Object Pool: Object you try to instantiate is null."));
  EXPECT_EQ(Pooled(), 0);
}

TEST_F(ObjectPoolTest, AFullPoolDestroysThePushedItem) {
  EXPECT_EQ(ObjectPool::MaxObjectsCount(), 10000);
  Label* prefab = MakeTemplate<Label>("Score");
  Label* kept = ObjectPool::PullOrCreate(prefab);
  Ref<Label> refused(ObjectPool::PullOrCreate(prefab));
  Ref<GameObject> refusedObject(&refused->gameObject());
  // The limit applies to the count over all pools, leftovers of earlier tests included. With 3
  // objects already pooled it becomes 4: the push of kept fills the last place and the next push
  // finds the pool full.
  ObjectPool::SetMaxObjectsCount(ObjectPool::CurrentObjectsCount() + 1);

  ObjectPool::Push(kept);
  LogCapture log;
  ObjectPool::Push(refused.Get());
  // Written although logging has not been switched on here; the switch governs the routine lines
  // for creating, pushing and pulling.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object Pool: Pool is full. Destroying Object."));
  EXPECT_EQ(Pooled(), 1);
  engine.Frame(1 / 60.f);
  // The item passed is what goes: here the component; its object was never touched.
  EXPECT_FALSE(refused);
  ASSERT_TRUE(refusedObject);
  EXPECT_TRUE(refusedObject->ActiveSelf());
}

TEST_F(ObjectPoolTest, AFullPoolDestroysAPushedGameObject) {
  GameObject* prefab = GameObject::CreateTemplate("Burst");
  Ref<GameObject> copy(ObjectPool::PullOrCreate(prefab));
  ObjectPool::SetMaxObjectsCount(ObjectPool::CurrentObjectsCount());
  LogCapture log;
  ObjectPool::Push(copy.Get());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object Pool: Pool is full. Destroying Object."));
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(copy);
}

TEST_F(ObjectPoolTest, AnObjectNoTemplateHandedOutIsPooledByItsType) {
  GameObject* handMade = GameObject::Create("Loose");
  Spark* loose = handMade->AddComponent<Spark>();
  ObjectPool::Push(loose);
  EXPECT_EQ(Pooled(), 1);
  EXPECT_FALSE(handMade->ActiveSelf());

  // Any template handled as Spark whose own pool is empty gets it.
  Spark* anyPrefab = MakeTemplate<Spark>("Smoke");
  EXPECT_EQ(ObjectPool::PullOrCreate(anyPrefab), loose);
  EXPECT_TRUE(handMade->ActiveSelf());
  EXPECT_EQ(handMade->Flags(), HideFlags::None);
  EXPECT_EQ(Pooled(), 0);
  // It is now recorded under that template and returns to the template's pool.
  ObjectPool::Push(loose);
  Spark* otherPrefab = MakeTemplate<Spark>("Dust");
  // Loose now sits in Smoke's pool, so Dust finds both its own pool and the Spark type pool empty
  // and gets a clone. Without the record, the push would have put loose back where Dust could take
  // it.
  EXPECT_NE(ObjectPool::PullOrCreate(otherPrefab), loose);
  EXPECT_EQ(ObjectPool::PullOrCreate(anyPrefab), loose);
}

TEST_F(ObjectPoolTest, ACloneOfALiveObjectGoesToTheTypePool) {
  GameObject* liveObject = GameObject::Create("Live");
  Ember* live = liveObject->AddComponent<Ember>();
  Ember* copy = ObjectPool::PullOrCreate(live);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, live);
  EXPECT_EQ(copy->gameObject().Name(), "Live(Clone)");

  ObjectPool::Push(copy);
  // Not recorded under the live object: a pull of any Ember template finds it by type.
  Ember* prefab = MakeTemplate<Ember>("Coal");
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), copy);
}

TEST_F(ObjectPoolTest, TheTemplatePoolGoesBeforeTheTypePool) {
  Label* prefab = MakeTemplate<Label>("Score");
  Label* fromPrefab = ObjectPool::PullOrCreate(prefab);
  GameObject* handMade = GameObject::Create("Loose");
  Label* loose = handMade->AddComponent<Label>();
  // Goes to the Label type pool, as no template handed it out. It is still there when the test
  // ends, and the fixture's next SetUp drains it.
  ObjectPool::Push(loose);
  ObjectPool::Push(fromPrefab);
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), fromPrefab);
}

TEST_F(ObjectPoolTest, PushDetachesKeepingTheWorldPlacementAndPullDoesNotReparent) {
  Label* prefab = MakeTemplate<Label>("Score");
  GameObject* parent = GameObject::Create("Panel");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  Label* copy = ObjectPool::PullOrCreate(prefab);
  Transform& t = copy->transform();
  EXPECT_EQ(t.Parent(), nullptr);
  // With false the copy keeps its local values and takes on the parent's scale of 2, which is why
  // its local scale must read 2 once it is detached.
  t.SetParent(&parent->transform(), false);
  t.SetLocalPosition({1, 2, 3});
  // The parent at x 10 with scale 2 and the local position 1, 2, 3 give 10 + 2 * 1, 2 * 2 and 2 *
  // 3, so 12, 4, 6. The push must keep this point while it clears the parent.
  const Vector3 world = t.Position();

  ObjectPool::Push(copy);
  EXPECT_EQ(t.Parent(), nullptr);
  EXPECT_EQ(t.Position(), world);
  EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(parent->transform().ChildCount(), 0u);
  EXPECT_EQ(copy->gameObject().GetScene(), &engine.Scenes().ActiveScene());

  // The copy comes back where it was pushed, at 12, 4, 6 and without a parent, so whoever pulls
  // has to set the parent and the placement.
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), copy);
  EXPECT_EQ(t.Parent(), nullptr);
  EXPECT_EQ(t.Position(), world);
}

TEST_F(ObjectPoolTest, PooledObjectsCanStayListed) {
  ObjectPool::SetShowPulledObjectsInHierarchy(true);
  Label* copy = ObjectPool::PullOrCreate(MakeTemplate<Label>("Score"));
  ObjectPool::Push(copy);
  EXPECT_EQ(copy->gameObject().Flags(), HideFlags::None);
  EXPECT_FALSE(copy->gameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, RoutineLinesAreWrittenOnlyWithLogging) {
  GameObject* handMade = GameObject::Create("Loose");
  Label* prefab = MakeTemplate<Label>("Score");
  {
    LogCapture log;
    Label* copy = ObjectPool::PullOrCreate(prefab);
    ObjectPool::Push(copy);
    // Takes the copy out again. That leaves Score's pool empty, so the first pull of the logged
    // part below has to create an object.
    ObjectPool::PullOrCreate(prefab);
    EXPECT_TRUE(log.Lines().empty());
  }

  ObjectPool::SetIsLoggingEnabled(true);
  LogCapture log;
  Label* copy = ObjectPool::PullOrCreate(prefab);
  ObjectPool::Push(copy);
  ObjectPool::PullOrCreate(prefab);
  const std::string idText = Id(*copy);
  const std::vector<std::string> expected = {
      "Object Pool: Object Created. Object Name = Score(Clone)",
      "Object Pool: Object Pushed. Object Name = Score(Clone), ID = " + idText,
      "Object Pool: Object Pulled. Object Name = Score(Clone)",
  };
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[i].text, expected[i]);
  }

  // The first object of a type pool makes the pool without a line; later ones are logged.
  log.Clear();
  Mote* firstMote = handMade->AddComponent<Mote>();
  GameObject* other = GameObject::Create("Other");
  Mote* secondMote = other->AddComponent<Mote>();
  ObjectPool::Push(firstMote);
  EXPECT_TRUE(log.Lines().empty());
  ObjectPool::Push(secondMote);
  EXPECT_TRUE(log.Contains(
      LogLevel::Info, "Object Pool: Object Pushed. Object Name = Other, ID = " + Id(*secondMote)));
}

TEST_F(ObjectPoolTest, ArrayFormsPullAndPushInOrder) {
  Label* prefab = MakeTemplate<Label>("Score");
  LogCapture log;
  EXPECT_TRUE(ObjectPool::PullOrCreate(prefab, 0).empty());
  EXPECT_TRUE(ObjectPool::PullOrCreate(prefab, -3).empty());
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_TRUE(ObjectPool::PullOrCreate(static_cast<const Label*>(nullptr), 2).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Object Pool: Object you try to instantiate is null."));

  std::vector<Label*> copies = ObjectPool::PullOrCreate(prefab, 3);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_NE(copies[1], copies[2]);
  ObjectPool::Push(copies);
  EXPECT_EQ(Pooled(), 3);
  std::vector<Label*> again = ObjectPool::PullOrCreate(prefab, 3);
  // Pushed in array order 0, 1, 2 and pulled last first, so the second array is the first one
  // reversed.
  EXPECT_EQ(again, (std::vector<Label*>{copies[2], copies[1], copies[0]}));
}

TEST_F(ObjectPoolTest, PushUnsafeFilesUnderTheGivenKeyWithoutChecks) {
  Label* prefab = MakeTemplate<Label>("Score");
  GameObject* handMade = GameObject::Create("Loose");
  Label* loose = handMade->AddComponent<Label>();
  const std::uint32_t key = prefab->gameObject().InstanceId();

  LogCapture log;
  // The same object is filed twice and then handed out twice: PushUnsafe leaves it to its caller
  // to push an object once and to give the right key. It still deactivates the object and raises
  // the count.
  ObjectPool::PushUnsafe(loose, key);
  ObjectPool::PushUnsafe(loose, key);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Pooled(), 2);
  EXPECT_FALSE(handMade->ActiveSelf());
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), loose);
  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), loose);
  EXPECT_EQ(Pooled(), 0);
}

TEST_F(ObjectPoolTest, AnObjectRecordedUnderTwoTemplatesReturnsToTheLaterOne) {
  Label* first = MakeTemplate<Label>("First");
  Label* second = MakeTemplate<Label>("Second");
  Label* copy = ObjectPool::PullOrCreate(first);
  ObjectPool::PushUnsafe(copy, second->gameObject().InstanceId());
  EXPECT_EQ(ObjectPool::PullOrCreate(second), copy);  // now recorded under both

  // Push finds the copy recorded under First and under Second and must pick the later. First's
  // pool stays empty, so its pull clones, while Second's returns the copy.
  ObjectPool::Push(copy);
  EXPECT_NE(ObjectPool::PullOrCreate(first), copy);
  EXPECT_EQ(ObjectPool::PullOrCreate(second), copy);
}

TEST_F(ObjectPoolTest, AnObjectDestroyedWhilePooledIsSkipped) {
  Label* prefab = MakeTemplate<Label>("Score");
  Label* survivor = ObjectPool::PullOrCreate(prefab);
  Label* doomed = ObjectPool::PullOrCreate(prefab);
  ObjectPool::Push(survivor);
  ObjectPool::Push(doomed);
  Destroy(&doomed->gameObject());
  engine.Frame(1 / 60.f);

  EXPECT_EQ(ObjectPool::PullOrCreate(prefab), survivor);
  // One pull brings the count from 2 to 0: the destroyed entry, pushed last and so met first, is
  // dropped and counted out as well.
  EXPECT_EQ(Pooled(), 0);
}

}  // namespace
}  // namespace tuft
