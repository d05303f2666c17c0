#pragma once
// A headless engine with a physics world, layers reset to the defaults plus the game's kind of
// layers, and helpers that build colliders and record what they receive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tuft::testing_physics {

inline constexpr int kSaw = 8;
inline constexpr int kGrass = 9;
inline constexpr int kGround = 10;
inline constexpr int kEffects = 11;
inline constexpr float kStep = 0.02f;

// Writes "Receiver enter Other" / "Receiver hit Other" / "Receiver down" lines into a journal.
class ContactRecorder : public Component {
  TUFT_COMPONENT(ContactRecorder)
 public:
  ContactRecorder() { UseFrameHooks(0); }
  std::vector<std::string>* journal = nullptr;
  std::vector<Collision> collisions;
  std::function<void(ContactRecorder&, Collider&)> onTrigger;

  void OnTriggerEnter(Collider& other) override {
    Note(" enter " + other.gameObject().Name());
    if (onTrigger) onTrigger(*this, other);
  }
  void OnCollisionEnter(const Collision& collision) override {
    collisions.push_back(collision);
    Note(" hit " + collision.gameObject().Name());
  }
  void OnMouseDown() override { Note(" down"); }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject().Name() + what);
  }
};

TUFT_FIELDS_INLINE(ContactRecorder, Component) {}

struct LayerSetup {
  LayerSetup() {
    Layers::Reset();
    Layers::SetLayerName(kSaw, "Saw");
    Layers::SetLayerName(kGrass, "Grass");
    Layers::SetLayerName(kGround, "Ground");
    Layers::SetLayerName(kEffects, "BusterEffects");
  }
  ~LayerSetup() { Layers::Reset(); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  LayerSetup layers;  // first: the world starts with these layers
  Engine engine;
  PhysicsWorld world{engine};
  std::vector<std::string> journal;

  GameObject* Make(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->AddComponent<ContactRecorder>()->journal = &journal;
    return o;
  }
  GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, bool trigger,
                        int layer = 0) {
    GameObject* o = Make(name, position, layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }
  // A sphere body without gravity, moving at `velocity`.
  GameObject* MovingSphere(const std::string& name, Vector3 position, float radius,
                           Vector3 velocity, bool trigger = false, int layer = 0) {
    GameObject* o = Make(name, position, layer);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return o;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }
  // Steps until the journal grows, at most `limit` steps; returns the steps taken (or -1).
  int StepsUntilJournalGrows(int limit) {
    std::size_t before = journal.size();
    for (int i = 1; i <= limit; ++i) {
      world.Step(kStep);
      if (journal.size() > before) return i;
    }
    return -1;
  }
  std::size_t CountLines(const std::string& line) const {
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), line));
  }
};

}  // namespace tuft::testing_physics
