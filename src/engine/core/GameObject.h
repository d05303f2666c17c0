#pragma once
// A named node of a scene: owns its Transform (always the first component), its other components
// and its children. Structural changes during the frame loop's traversals are safe: the loop walks
// snapshots, and destruction waits for the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Scene;
class Transform;

enum class HideFlags : std::uint8_t { None = 0, HideInHierarchy = 1 };

class GameObject : public Object {
 public:
  // A new active root object of `scene` (the active scene when null).
  static GameObject* Create(std::string name, Scene* scene = nullptr);
  // A new active child of `parent`.
  static GameObject* Create(std::string name, Transform& parent);
  // A new template root: an object of no loaded scene that Instantiate clones.
  static GameObject* CreateTemplate(std::string name);

  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  Scene* GetScene() const { return scene_; }
  // True when the object belongs to no loaded scene (a template).
  bool IsTemplate() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerVersion_;
  }
  // Bumped whenever an object's layer changes, so that copies of layers can be kept.
  static std::uint64_t LayerVersion() { return layerVersion_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  HideFlags Flags() const { return hideFlags_; }
  void SetFlags(HideFlags flags) { hideFlags_ = flags; }
  bool IsDestroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = As<T>(c.get()); typed && !c->destroyQueued_) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    GetComponents<T>(result);
    return result;
  }
  // Appends to `out`, so that a caller on a hot path can keep one list's capacity.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyQueued_) continue;
      if constexpr (std::is_same_v<T, Component>) {
        out.push_back(c.get());
      } else if (auto* typed = As<T>(c.get())) {
        out.push_back(typed);
      }
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Appends the components that hear contacts (Component::HearsContacts) and are not being
  // destroyed, in the order of Components(). The list is kept until a component comes or goes,
  // so a blade hit many times a second does not read its renderer and collider each time.
  void GetContactHearers(std::vector<Component*>& out) const;
  // Bumped whenever a component that tracks its presence (Component::TrackPresence) comes or
  // goes, or is queued for destruction (which hides it from GetComponent): with
  // Transform::HierarchyVersion, a lookup of such components on an object or its ancestors stays
  // right while both hold. A whole object's teardown leaves it alone: what is torn down with the
  // object is found by lookups from the same tree only, which goes with it.
  static std::uint64_t StructureVersion() { return structureVersion_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  GameObject* Parent() const { return parent_; }
  // "Root/Child/Grandchild".
  std::string Path() const;
  // The first direct child with that name, or nullptr.
  GameObject* FindChild(std::string_view name) const;

 private:
  // A component as T, or null. A final T is the component's own type or none, which one
  // comparison of types tells; a cast would walk the component's bases.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);
  friend GameObject* Instantiate(const GameObject&, Transform*);
  friend GameObject* CopyTemplate(const GameObject&, std::string);
  friend void DontDestroyOnLoad(GameObject&);
  friend std::unique_ptr<GameObject> CloneTree(const GameObject&, CloneMap&,
                                               std::vector<Component*>&);

  GameObject(std::string name, Scene* scene);
  GameObject(const GameObject& other);  // shallow: name, flags; Instantiate copies the rest

  void Attach(std::unique_ptr<Component> component);
  void ActivateTree();    // hooks for objects that just became active in the hierarchy
  void DeactivateTree();  // hooks for objects that just became inactive
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> Detach();  // from its parent or scene root list
  void TeardownDisable();                // OnDisable for the tree; its tasks end
  void TeardownDestroy();                // OnDestroy for the tree
  void DestroyNow();
  void DestroyComponentNow(Component& component);

  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  static inline std::uint64_t structureVersion_ = 1;
  static inline std::uint64_t layerVersion_ = 1;
  mutable std::vector<Component*> contactHearers_;  // valid while contactHearersKnown_
  mutable bool contactHearersKnown_ = false;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  HideFlags hideFlags_ = HideFlags::None;
};

// Destruction waits for the end of the frame; the object reads as alive until then.
void Destroy(Object* object);
// Destroys at once, running OnDisable and OnDestroy; never call it from inside a traversal.
void DestroyImmediate(Object* object);

// Clones a tree (a template or a live object) as a child of `parent`, or as a root of the active
// scene; references that point inside the tree are remapped to the clones.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// A new template root named `name`, a clone of `original` with its inner references remapped: a
// template to change without touching the one it came from.
GameObject* CopyTemplate(const GameObject& original, std::string name);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  const GameObject& source = component.gameObject();
  GameObject* clone = Instantiate(source, parent);
  // The clone's component at the same place in the same object.
  const auto& sourceComponents = source.Components();
  for (std::size_t i = 0; i < sourceComponents.size(); ++i) {
    if (sourceComponents[i].get() == &component) {
      return static_cast<T*>(clone->Components()[i].get());
    }
  }
  return nullptr;
}

// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace tuft
