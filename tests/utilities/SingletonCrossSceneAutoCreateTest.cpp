/*
 * Checks a singleton base that finds or creates its one component on the first call to Instance().
 * The tests cover the four outcomes of that read: nothing in the scene, one object already there,
 * two objects there, and a type whose registered object has been destroyed. Each outcome is told
 * apart by the returned pointer, the scene the object ends up in and the exact log line. The order
 * of calls matters, since the first read changes the state that later reads see.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utilities/patterns/SingletonCrossSceneAutoCreate.h"

// A type finishes for the whole run once its registered object is destroyed (every engine
// teardown does that), so every test uses types of its own. A named namespace gives them
// readable full names in the log lines.
namespace tuft::autocreate_test {

using Orv::SingletonCrossSceneAutoCreate;

// Looks itself up while it wakes, as services do to wire themselves.
class Created : public SingletonCrossSceneAutoCreate<Created> {
  TUFT_COMPONENT(Created)
 public:
  // Instance() is called again from inside the first Instance() call. It gives back this object
  // only if registration comes before Awake; otherwise the nested read would find nothing
  // registered.
  void Awake() override { seenAtAwake = Instance(); }
  Created* seenAtAwake = nullptr;
};

TUFT_FIELDS(Created, SingletonCrossSceneAutoCreate<Created>) {}

class Finished : public SingletonCrossSceneAutoCreate<Finished> {
  TUFT_COMPONENT(Finished)
};

TUFT_FIELDS(Finished, SingletonCrossSceneAutoCreate<Finished>) {}

class Placed : public SingletonCrossSceneAutoCreate<Placed> {
  TUFT_COMPONENT(Placed)
};

TUFT_FIELDS(Placed, SingletonCrossSceneAutoCreate<Placed>) {}

class Doubled : public SingletonCrossSceneAutoCreate<Doubled> {
  TUFT_COMPONENT(Doubled)
};

TUFT_FIELDS(Doubled, SingletonCrossSceneAutoCreate<Doubled>) {}

class SingletonCrossSceneAutoCreateTest : public ::testing::Test {
 protected:
  // Built before log and destroyed after it, so the capture exists only while the engine is up.
  Engine engine;
  LogCapture log;
};

TEST_F(SingletonCrossSceneAutoCreateTest, WithNoObjectTheFirstReadCreatesOneAndLogsIt) {
  // Has to come before the first Instance() call, which would create the object and make this
  // true.
  EXPECT_FALSE(Created::IsExist());
  EXPECT_TRUE(log.Lines().empty()) << "IsExist never creates";

  Created* created = Created::Instance();
  ASSERT_NE(created, nullptr);
  const std::string name = "(singleton) tuft::autocreate_test::Created";
  EXPECT_EQ(created->gameObject().Name(), name);
  // A created object goes to the survivor scene, not to the active one.
  EXPECT_EQ(created->gameObject().GetScene(), &engine.Scenes().SurvivorScene());
  EXPECT_EQ(created->seenAtAwake, created) << "registered before it wakes";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text,
            "[Singleton] An instance of tuft::autocreate_test::Created is needed in the scene, "
            "so '(singleton) tuft::autocreate_test::Created (tuft::GameObject)' was created.");

  log.Clear();
  EXPECT_EQ(Created::Instance(), created);
  EXPECT_TRUE(Created::IsExist());
  EXPECT_TRUE(log.Lines().empty()) << "the second read logs nothing";
}

TEST_F(SingletonCrossSceneAutoCreateTest, AfterTheRegisteredObjectIsDestroyedEveryReadWarns) {
  Finished* first = Finished::Instance();
  ASSERT_NE(first, nullptr);
  // Destroy is followed by a frame so that the removal has taken effect before the reads below.
  // Clearing the log then drops the line written when the object was created.
  Destroy(&first->gameObject());
  engine.Frame(1 / 60.f);
  log.Clear();

  const std::string warning =
      "[Singleton] Instance 'tuft::autocreate_test::Finished' already destroyed on application "
      "quit. Won't create again - returning null.";
  EXPECT_EQ(Finished::Instance(), nullptr);
  EXPECT_EQ(Finished::Instance(), nullptr);
  EXPECT_FALSE(Finished::IsExist());
  // Two reads give two warnings. IsExist ran in between and the count, so it logs nothing.
  ASSERT_EQ(log.Lines().size(), 2u);
  for (const LogLine& line : log.Lines()) {
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_EQ(line.text, warning);
  }
  EXPECT_TRUE(FindObjectsOfType<Finished>().empty()) << "nothing is created again";
}

TEST_F(SingletonCrossSceneAutoCreateTest, AnObjectAlreadyInTheSceneIsUsedAndKept) {
  GameObject* object = GameObject::Create("Designer's Placed");
  Placed* placed = object->AddComponent<Placed>();

  // Adopting an object that is already there also moves it to the survivor scene, and its own name
  // is kept.
  EXPECT_EQ(Placed::Instance(), placed);
  EXPECT_EQ(object->GetScene(), &engine.Scenes().SurvivorScene());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "[Singleton] Using instance already created: Designer's Placed");
}

TEST_F(SingletonCrossSceneAutoCreateTest, TwoObjectsInTheSceneAreReportedAndTheFirstIsReturned) {
  Doubled* first = GameObject::Create("First")->AddComponent<Doubled>();
  Doubled* second = GameObject::Create("Second")->AddComponent<Doubled>();

  // With two candidates the read still returns one, but logs an error instead of adopting it: the
  // object stays in the active scene, unlike in the test with a single one.
  EXPECT_EQ(Doubled::Instance(), first);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
  EXPECT_EQ(first->gameObject().GetScene(), &engine.Scenes().ActiveScene());

  // The copy was never registered: its end leaves the type working.
  log.Clear();
  Destroy(&second->gameObject());
  engine.Frame(1 / 60.f);
  EXPECT_EQ(Doubled::Instance(), first);
  EXPECT_TRUE(Doubled::IsExist());
  // Counts warnings alone, because a warning is what a finished type logs; a line of another level
  // would not fail this.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace tuft::autocreate_test
