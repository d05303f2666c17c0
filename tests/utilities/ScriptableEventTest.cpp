/*
 * Checks event objects that pass the values given to Invoke on to their subscribers, and a
 * component that activates a list of objects when it wakes. Both halves work alike: callbacks
 * append strings to a local vector, and comparing that vector afterwards proves both what ran and
 * in which order. The events are used without an engine, while the component test needs its Engine
 * before it creates objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "utilities/ObjectsEnablerOnAwake.h"
#include "utilities/ScriptableEvent.h"
#include "utilities/ScriptableEventInt.h"
#include "utilities/ScriptableEventIntInt.h"

namespace tuft {
namespace {

using Utilities::ScriptableEvent;
using Utilities::ScriptableEventInt;
using Utilities::ScriptableEventIntInt;

struct Listener {
  std::vector<std::string>* calls;
  void OnPlain() { calls->push_back("plain"); }
  void OnInt(int value) { calls->push_back("int " + std::to_string(value)); }
  void OnPair(int a, int b) {
    calls->push_back("pair " + std::to_string(a) + "," + std::to_string(b));
  }
};

TEST(ScriptableEventTest, InvokeCallsSubscribersInOrderWithTheValues) {
  std::vector<std::string> calls;
  Listener listener{&calls};
  ScriptableEvent plain;
  ScriptableEventInt single;
  ScriptableEventIntInt pair;

  plain.Invoke();
  single.Invoke(1);
  pair.Invoke(1, 2);
  EXPECT_TRUE(calls.empty()) << "no subscribers, nothing happens";

  // A lambda and an object-with-method pair go into the same list, so "first" ahead of "plain"
  // shows that the order of adding decides, not the form.
  plain.Event.Add([&] { calls.push_back("first"); });
  plain.Event.Add(&listener, &Listener::OnPlain);
  single.Event.Add(&listener, &Listener::OnInt);
  pair.Event.Add(&listener, &Listener::OnPair);
  plain.Invoke();
  single.Invoke(-7);
  pair.Invoke(3, 2147483647);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "plain", "int -7", "pair 3,2147483647"}));
}

TEST(ScriptableEventTest, RemoveTakesTheMostRecentSubscription) {
  std::vector<std::string> calls;
  Listener listener{&calls};
  ScriptableEventInt event;
  event.Event.Add(&listener, &Listener::OnInt);
  event.Event.Add([&](int value) { calls.push_back("between " + std::to_string(value)); });
  event.Event.Add(&listener, &Listener::OnInt);

  // Two equal subscriptions stand around the lambda. Dropping the later one leaves "int 5",
  // "between 5"; dropping the earlier one would leave them the other way round.
  event.Event.Remove(&listener, &Listener::OnInt);
  event.Invoke(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"int 5", "between 5"}));

  // Same method and same vector but another object, so a match needs the object too and the count
  // stays at 2.
  Listener stranger{&calls};
  event.Event.Remove(&stranger, &Listener::OnInt);
  EXPECT_EQ(event.Event.Count(), 2u) << "removing what is not subscribed does nothing";
}

// Notes the order in which objects come alive.
class Announcer : public Component {
  TUFT_COMPONENT(Announcer)
 public:
  // Must be set before the object becomes active, because OnEnable dereferences it unchecked.
  std::vector<std::string>* order = nullptr;
  void OnEnable() override { order->push_back(gameObject().Name()); }
};

TUFT_FIELDS(Announcer, Component) {}

TEST(ObjectsEnablerOnAwakeTest, ActivatesTheListedObjectsInOrderAtAwake) {
  Engine engine;
  std::vector<std::string> order;
  auto makeHidden = [&](const char* name) {
    GameObject* object = GameObject::Create(name);
    // Deactivated before the component is added, so OnEnable cannot run while order is still null.
    object->SetActive(false);
    object->AddComponent<Announcer>()->order = &order;
    return object;
  };
  // Created in the opposite order to the list below, so "First", "Second" can only come from the
  // list.
  GameObject* second = makeHidden("Second");
  GameObject* first = makeHidden("First");
  Ref<GameObject> gone = GameObject::Create("Gone");
  DestroyImmediate(gone.Get());

  GameObject::Create("Enabler")->AddComponent<ObjectsEnablerOnAwake>();
  EXPECT_TRUE(order.empty()) << "an empty list wakes nothing";

  GameObject* holder = GameObject::Create("Holder");
  // Kept inactive until the list is filled, because the list is read at Awake.
  holder->SetActive(false);
  auto* listed = holder->AddComponent<ObjectsEnablerOnAwake>();
  listed->objectsToEnableOnAwake = {first, gone, second};
  holder->SetActive(true);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second"})) << "an empty entry is skipped";
}

}  // namespace
}  // namespace tuft
