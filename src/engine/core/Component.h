#pragma once
// Base of every scene component.
//
// Hook order, pinned by tests:
//  - Awake: once, when the component first belongs to an object that is active in a loaded scene
//    (at AddComponent, Instantiate or the first activation), even when the component is disabled.
//  - OnEnable: after Awake and every time the component becomes enabled while its object is active
//    in the hierarchy. OnDisable: the reverse, also before OnDestroy.
//  - Start: once, at the beginning of the first frame after it was first enabled, before its first
//    FixedUpdate and Update (all pending Starts of a frame run before any other hook of it).
//  - FixedUpdate every physics step, Update and LateUpdate every frame, while active and enabled.
//  - OnTriggerEnter, OnCollisionEnter: after the physics step that found the contact.
//  - OnMouseDown: when the pointer goes down over the object's collider.
//  - OnApplicationPause(true/false), OnApplicationQuit: broadcast to every live component.
//  - OnDestroy: at the end of the frame the destruction was asked for, for components whose Awake
//    ran. Templates (objects of no loaded scene) receive no hooks at all.
// Tasks started on a component end when its object is deactivated or destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace tuft {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class TaskHandle;

// Declares the copy used by Instantiate; every concrete component names itself once.
#define TUFT_COMPONENT(Type)                                     \
 public:                                                          \
  std::unique_ptr<::tuft::Component> Clone() const override {    \
    return std::make_unique<Type>(*this);                        \
  }                                                               \
                                                                  \
 private:

class Component : public Object {
 public:
  enum FrameHook : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllHooks = 7 };

  Component() = default;
  // A copy is detached: no object, no hooks run yet, no subscriptions.
  Component(const Component& other);
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool HasOwner() const { return owner_ != nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Defined in GameObject.h, which every component source includes.
  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnMouseDown() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a tree is cloned: point references into the template tree at the clones.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  std::uint8_t FrameHooks() const { return frameHooks_; }

  // Tasks hosted here (defined by the task runner, engine/tasks). The first step runs inside
  // StartCoroutine; the tasks end when the object is deactivated or destroyed.
  TaskHandle StartCoroutine(Routine routine);
  void StopCoroutine(const TaskHandle& handle);
  void StopAllCoroutines();

 protected:
  // A component that needs no per-frame call says so in its constructor; the frame loop then
  // never visits it (a field of grown blades costs nothing per frame).
  void UseFrameHooks(std::uint8_t hooks) { frameHooks_ = hooks; }

 private:
  friend class GameObject;
  friend class Engine;
  friend void Destroy(Object*);
  friend std::unique_ptr<GameObject> CloneTree(const GameObject&, CloneMap&,
                                               std::vector<Component*>&);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyQueued_ = false;
  std::uint8_t frameHooks_ = kAllHooks;
  int frameSlot_ = -1;  // index in the engine's list of live components
};

}  // namespace tuft

