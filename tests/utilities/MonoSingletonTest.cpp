/*
 * Checks how the two singleton bases choose one registered component per type and remove later
 * ones. Registration happens in Awake, which runs when a component is added to an active object. A
 * later component of the same type has its whole object queued for destruction, which takes effect
 * at the end of the frame. MonoSingleton also moves its object to the survivor scene, whereas
 * DestructibleMonoSingleton leaves it to end with its own scene. Tests therefore run a frame
 * between creating a duplicate and checking that it has gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utilities/patterns/DestructibleMonoSingleton.h"
#include "utilities/patterns/MonoSingleton.h"

namespace tuft {
namespace {

using Utilities::Patterns::DestructibleMonoSingleton;
using Utilities::Patterns::MonoSingleton;

// Counts how often its own creation code ran, on duplicates too.
class Service : public MonoSingleton<Service> {
  TUFT_COMPONENT(Service)
 public:
  // The base call comes first so that registration is settled before the subclass code looks at
  // it. On a duplicate the base queues the object for destruction but still returns, so the lines
  // below run there too, and Instance() is then the earlier component.
  void Awake() override {
    MonoSingleton::Awake();
    ++ownAwakes;
    wasRegisteredAtAwake = Instance() == this;
  }
  // Static, so the count covers all instances and carries over between tests; SetUp resets it.
  inline static int ownAwakes = 0;
  bool wasRegisteredAtAwake = false;
};

TUFT_FIELDS(Service, Component) {}

// A second type on the same base, to show that each type has its own registration.
class OtherService : public MonoSingleton<OtherService> {
  TUFT_COMPONENT(OtherService)
};

TUFT_FIELDS(OtherService, Component) {}

class SceneService : public DestructibleMonoSingleton<SceneService> {
  TUFT_COMPONENT(SceneService)
};

TUFT_FIELDS(SceneService, Component) {}

// A second component that shows whether the whole object of a duplicate went.
class Passenger : public Component {
  TUFT_COMPONENT(Passenger)
};

TUFT_FIELDS(Passenger, Component) {}

class MonoSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { Service::ownAwakes = 0; }

  // Service is added first, so on a duplicate the Passenger joins an object that is already queued
  // for destruction. Without a scene argument a null scene is passed on to Create.
  static GameObject* Spawn(const char* name, Scene* scene = nullptr) {
    GameObject* object = GameObject::Create(name, scene);
    object->AddComponent<Service>();
    object->AddComponent<Passenger>();
    return object;
  }

  Engine engine;
  LogCapture log;
};

TEST_F(MonoSingletonTest, NothingRegisteredBeforeTheFirstObjectWakes) {
  EXPECT_EQ(Service::Instance(), nullptr);
  // Deactivated before the component is added, so Awake has no chance to run.
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->SetActive(false);
  inactive->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nullptr) << "registration happens at Awake, not at construction";
}

TEST_F(MonoSingletonTest, ASecondObjectInTheSceneDestroysItsWholeObject) {
  GameObject* first = Spawn("First");
  Service* registered = first->GetComponent<Service>();
  // Held as a Ref, because it must be testable after the object has been destroyed.
  Ref<GameObject> second = Spawn("Second");

  EXPECT_EQ(Service::Instance(), registered);
  EXPECT_EQ(first->GetScene(), &engine.Scenes().SurvivorScene()) << "kept across scene loads";
  EXPECT_TRUE(second) << "destruction waits for the end of the frame";
  EXPECT_TRUE(second->IsDestroyQueued());
  EXPECT_EQ(Service::ownAwakes, 2) << "a subclass's own Awake code runs on the duplicate too";
  EXPECT_FALSE(second->GetComponent<Service>()->wasRegisteredAtAwake);

  engine.Frame(1 / 60.f);
  EXPECT_FALSE(second);
  EXPECT_EQ(Service::Instance(), registered);
  // Only the first object's Passenger remains, so the duplicate's whole object went and not just
  // its Service.
  EXPECT_EQ(FindObjectsOfType<Passenger>().size(), 1u);
  EXPECT_TRUE(registered->wasRegisteredAtAwake);
  EXPECT_TRUE(log.Lines().empty()) << "a duplicate goes silently";
}

TEST_F(MonoSingletonTest, ASceneLoadThatBringsCopiesKeepsTheFirstOfEachType) {
  Service* service = Spawn("Service")->GetComponent<Service>();
  OtherService* other = GameObject::Create("Other")->AddComponent<OtherService>();
  engine.Scenes().RegisterScene("Next", [](Scene& scene) {
    // The copies are created in the scene being loaded, as objects belonging to that scene would
    // be.
    Spawn("ServiceCopy", &scene);
    GameObject::Create("OtherCopy", &scene)->AddComponent<OtherService>();
  });

  ASSERT_TRUE(engine.Scenes().LoadScene("Next"));
  engine.Frame(1 / 60.f);  // the load runs at the end of this frame
  engine.Frame(1 / 60.f);  // the copies' destruction at the end of this one

  EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Next");
  EXPECT_EQ(Service::Instance(), service);
  EXPECT_EQ(OtherService::Instance(), other);
  EXPECT_EQ(FindObjectsOfType<Service>(), std::vector<Service*>{service});
  EXPECT_EQ(FindObjectsOfType<OtherService>(), std::vector<OtherService*>{other});
  EXPECT_EQ(FindGameObject("ServiceCopy"), nullptr);
  EXPECT_EQ(FindGameObject("OtherCopy"), nullptr);
}

// Once the registered object is gone, Instance() returns null instead of creating a replacement.
// The slot is free again, so the next object to wake registers and is not queued for destruction.
TEST_F(MonoSingletonTest, AfterTheRegisteredObjectIsDestroyedTheNextOneRegisters) {
  GameObject* first = Spawn("First");
  Destroy(first);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(Service::Instance(), nullptr) << "never created on demand";

  GameObject* next = Spawn("Next");
  EXPECT_EQ(Service::Instance(), next->GetComponent<Service>());
  EXPECT_FALSE(next->IsDestroyQueued());
}

// The clone wakes with a Service of its own while the original is registered, so it is treated
// like any other second object.
TEST_F(MonoSingletonTest, ACloneOfTheRegisteredObjectIsADuplicate) {
  GameObject* original = Spawn("Original");
  Ref<GameObject> clone = Instantiate(*original);
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(clone);
  EXPECT_EQ(Service::Instance(), original->GetComponent<Service>());
}

// Within one scene a second object is still removed as a duplicate. Across a load the old
// registration must be gone before the new scene's object wakes, or that object would be taken for
// a duplicate.
TEST_F(MonoSingletonTest, DestructibleSingletonEndsWithItsScene) {
  GameObject* first = GameObject::Create("First");
  SceneService* registered = first->AddComponent<SceneService>();
  Ref<GameObject> duplicate = GameObject::Create("Duplicate");
  duplicate->AddComponent<SceneService>();
  EXPECT_EQ(SceneService::Instance(), registered);
  EXPECT_EQ(first->GetScene(), &engine.Scenes().ActiveScene()) << "not kept across loads";
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(duplicate);

  SceneService* inNextScene = nullptr;
  // The builder runs inside LoadSceneNow, so the captured pointer is set by the time that call
  // returns, without a frame in between.
  engine.Scenes().RegisterScene("Next", [&](Scene& scene) {
    inNextScene = GameObject::Create("Service", &scene)->AddComponent<SceneService>();
  });
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Next"));
  ASSERT_NE(inNextScene, nullptr);
  EXPECT_EQ(SceneService::Instance(), inNextScene);
  // Gives a queued destruction, if there were one, the chance to happen before the last check.
  engine.Frame(1 / 60.f);
  EXPECT_EQ(SceneService::Instance(), inNextScene) << "the new scene's object was not a duplicate";
}

}  // namespace
}  // namespace tuft
