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
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace tuft {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class TaskHandle;
class FieldTable;
template <class T>
class FieldBuilder;

// Whether Type or a base below Component declares one of the contact hooks (OnTriggerEnter,
// OnCollisionEnter, OnMouseDown): a member pointer to an inherited function has the type of the
// class that declares it. Written out in the class itself, so that hooks it keeps private count.
#define TUFT_DECLARES_CONTACT_HOOKS(Type)                                                       \
  (!std::is_same_v<decltype(&Type::OnTriggerEnter), void (::tuft::Component::*)(::tuft::Collider&)> || \
   !std::is_same_v<decltype(&Type::OnCollisionEnter),                                          \
                   void (::tuft::Component::*)(const ::tuft::Collision&)> ||                   \
   !std::is_same_v<decltype(&Type::OnMouseDown), void (::tuft::Component::*)()>)

// Declares the copy used by Instantiate and the type's field list; every concrete component names
// itself once here (its registered type name is the class name) and defines its fields with
// TUFT_FIELDS (engine/core/Fields.h) in its source file.
#define TUFT_COMPONENT(Type) TUFT_COMPONENT_NAMED(Type, #Type)

// The same under a registered name other than the class name (two classes of one name).
#define TUFT_COMPONENT_NAMED(Type, Name)                                                \
 public:                                                                                \
  std::unique_ptr<::tuft::Component> Clone() const override {                           \
    return std::make_unique<Type>(*this);                                               \
  }                                                                                     \
  bool HearsContacts() const override {                                                 \
    return TUFT_DECLARES_CONTACT_HOOKS(Type);                                           \
  }                                                                                     \
  static constexpr std::string_view kTypeName = Name;                                   \
  static const ::tuft::FieldTable& StaticFields();                                      \
  const ::tuft::FieldTable& Fields() const override { return StaticFields(); }          \
                                                                                        \
 private:                                                                               \
  friend class ::tuft::FieldTable;                                                      \
  static void DeclareFields(::tuft::FieldBuilder<Type>& fields);

// A component with no designer fields and none inherited, declared in one place (a class local to
// a function, as tests write them, cannot define its field list elsewhere).
#define TUFT_COMPONENT_WITHOUT_FIELDS(Type)                                             \
 public:                                                                                \
  std::unique_ptr<::tuft::Component> Clone() const override {                           \
    return std::make_unique<Type>(*this);                                               \
  }                                                                                     \
  bool HearsContacts() const override {                                                 \
    return TUFT_DECLARES_CONTACT_HOOKS(Type);                                           \
  }                                                                                     \
  const ::tuft::FieldTable& Fields() const override {                                   \
    return ::tuft::FieldTable::Empty(#Type);                                            \
  }                                                                                     \
                                                                                        \
 private:

// A base that is no component of its own but declares fields its subclasses inherit.
#define TUFT_COMPONENT_BASE(Type)                                                       \
 public:                                                                                \
  static constexpr std::string_view kTypeName = #Type;                                  \
  static const ::tuft::FieldTable& StaticFields();                                      \
                                                                                        \
 private:                                                                               \
  friend class ::tuft::FieldTable;                                                      \
  static void DeclareFields(::tuft::FieldBuilder<Type>& fields);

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
  // False for a component whose contact hooks are the empty defaults: contacts are delivered to
  // the others alone (GameObject::GetContactHearers). The component macros answer it from the
  // class; one that declares its own Clone hears everything.
  virtual bool HearsContacts() const { return true; }
  // The declared designer fields and references; the registered type name is its TypeName().
  virtual const FieldTable& Fields() const = 0;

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
  // A component that others look up every frame and cache says so in its constructor: its coming
  // and going bumps GameObject::StructureVersion, and nothing else does.
  void TrackPresence() { presenceTracked_ = true; }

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
  bool presenceTracked_ = false;
  int frameSlot_ = -1;  // index in the engine's list of live components
};

}  // namespace tuft

