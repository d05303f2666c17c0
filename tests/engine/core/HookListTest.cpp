// The frame loop's hook lists: each hook visits only the components that asked for it, in the
// order they came alive, and a component that goes or comes during a pass is handled as before
// the lists existed (gone: skipped at once; new: from the next pass).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tuft {
namespace {

std::vector<std::string>* calls = nullptr;

class Hooked final : public Component {
  TUFT_COMPONENT(Hooked)
 public:
  explicit Hooked(std::uint8_t hooks = kAllHooks) { UseFrameHooks(hooks); }
  std::function<void()> onUpdate;

  void FixedUpdate() override { Note("Fixed"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("Late"); }

 private:
  void Note(const char* hook) { calls->push_back(gameObject().Name() + "." + hook); }
};

TUFT_FIELDS(Hooked, Component) {}

class HookListTest : public ::testing::Test {
 protected:
  HookListTest() { calls = &lines; }
  ~HookListTest() override { calls = nullptr; }
  Hooked* Add(const char* name, int hooks) {
    return GameObject::Create(name)->AddComponent<Hooked>(static_cast<std::uint8_t>(hooks));
  }
  // A frame of 0.02 s: one fixed step each.
  std::vector<std::string> Frame() {
    lines.clear();
    engine.Frame(0.02f);
    return lines;
  }

  Engine engine;
  std::vector<std::string> lines;
};

using Calls = std::vector<std::string>;

TEST_F(HookListTest, EachHookVisitsItsOwnComponentsInTheOrderTheyCameAlive) {
  Hooked* a = Add("A", Component::kUpdate);
  Add("B", Component::kAllHooks);
  Add("C", Component::kLateUpdate | Component::kFixedUpdate);
  Frame();
  EXPECT_EQ(Frame(), (Calls{"B.Fixed", "C.Fixed", "A.Update", "B.Update", "B.Late", "C.Late"}));

  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  Frame();  // A starts over at the end of the lists
  EXPECT_EQ(Frame(), (Calls{"B.Fixed", "C.Fixed", "B.Update", "A.Update", "B.Late", "C.Late"}));
}

TEST_F(HookListTest, ComponentsThatGoOrComeDuringAPassAreSkippedOrWaitForTheNext) {
  Hooked* a = Add("A", Component::kUpdate | Component::kLateUpdate);
  Hooked* b = Add("B", Component::kUpdate | Component::kLateUpdate);
  Frame();
  Hooked* late = nullptr;
  a->onUpdate = [&] {
    b->gameObject().SetActive(false);
    late = Add("New", Component::kUpdate | Component::kLateUpdate);
    a->onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(), (Calls{"A.Update", "A.Late"})) << "B went, New waits for its Start";
  EXPECT_EQ(Frame(), (Calls{"A.Update", "New.Update", "A.Late", "New.Late"}));
  ASSERT_NE(late, nullptr);
  b->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(Frame(), (Calls{"A.Update", "New.Update", "B.Update", "A.Late", "New.Late", "B.Late"}));
}

}  // namespace
}  // namespace tuft
