/*
 * Builds, switches on and off, clones and destroys trees of named nodes, and runs the component
 * hooks at each change. Parents own their children and scenes own the roots, so moving or
 * destroying an object starts by taking its pointer out of the owning list. The component flags
 * awoken_ and live_ record which hooks have run, which lets Attach, ActivateTree and the teardown
 * passes overlap without running one twice. Templates pass through the same code but get no Awake
 * or OnEnable. Cloning copies the tree first, then remaps references, then sets the scene, and
 * activates last.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace tuft {

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), scene_(scene) {}

// Scene, parent and Transform stay null and a queued destruction is not carried over. CloneTree
// and its callers fill in the rest.
GameObject::GameObject(const GameObject& other)
    : Object(other),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_),
      hideFlags_(other.hideFlags_) {}

GameObject::~GameObject() {
  // Children go before components so that nothing below still points at this object's parts.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
  if (!scene) scene = &Engine::Current().Scenes().ActiveScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = owned.get();
  // The Transform has to be the first component added, because Attach takes whatever comes first
  // as transform_.
  raw->AddComponent<Transform>();
  scene->AddRoot(std::move(owned));
  return raw;
}

GameObject* GameObject::Create(std::string name, Transform& parent) {
  GameObject& parentObject = parent.gameObject();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parentObject.scene_));
  GameObject* raw = owned.get();
  // Set before the Transform is added, so that Attach already sees whether the parents are active.
  // Under an inactive parent no hook runs here.
  raw->parent_ = &parentObject;
  raw->AddComponent<Transform>();
  parentObject.children_.push_back(std::move(owned));
  if (raw->ActiveInHierarchy() && !raw->IsTemplate()) raw->ActivateTree();
  return raw;
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return Create(std::move(name), &Engine::Current().Scenes().TemplateScene());
}

// A null scene counts as a template too, which is the state of a clone until SetSceneRecursive has
// run.
bool GameObject::IsTemplate() const { return scene_ == nullptr || !scene_->IsLoaded(); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Hooks follow the state in the hierarchy, not the object's own flag. Under an inactive parent,
  // SetActive(true) reads false before and false after, so nothing runs now; the parent's
  // ActivateTree reaches this object later through its activeSelf_.
  bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  bool isActive = ActiveInHierarchy();
  if (IsTemplate() || wasActive == isActive) return;
  if (isActive) {
    ActivateTree();
  } else {
    DeactivateTree();
  }
}

void GameObject::GetContactHearers(std::vector<Component*>& out) const {
  if (!contactHearersKnown_) {
    contactHearers_.clear();
    for (const auto& c : components_) {
      if (c->HearsContacts()) contactHearers_.push_back(c.get());
    }
    contactHearersKnown_ = true;
  }
  for (Component* c : contactHearers_) {
    // Queuing a component for destruction does not reset the kept list, so queued ones are
    // filtered out at each call.
    if (!c->destroyQueued_) out.push_back(c);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  contactHearersKnown_ = false;
  if (raw->presenceTracked_) ++structureVersion_;
  if (!transform_) transform_ = static_cast<Transform*>(raw);
  if (IsTemplate() || !ActiveInHierarchy()) return;
  raw->awoken_ = true;
  raw->Awake();
  // Awake may have disabled the component, queued it for destruction, deactivated the object or
  // already made the component live, so all four are checked again.
  if (raw->enabled_ && !raw->live_ && !raw->destroyQueued_ && ActiveInHierarchy()) {
    raw->live_ = true;
    Engine::Current().RegisterLive(*raw);
    raw->OnEnable();
  }
}

void GameObject::ActivateTree() {
  Engine& engine = Engine::Current();
  // Index loops: a hook may add components or children; those added run their own hooks.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyQueued_) continue;
    // The flag is set before the hook, so a hook that leads back into this function does not wake
    // the component twice. It stays set through deactivation, so Awake does not repeat when the
    // object is activated again.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!ActiveInHierarchy()) return;  // a hook deactivated the object again
    if (c->enabled_ && !c->live_) {
      c->live_ = true;
      engine.RegisterLive(*c);
      c->OnEnable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    if (child->activeSelf_ && !child->destroyQueued_) child->ActivateTree();
  }
}

// Mirrors ActivateTree: children whose own flag is off were inactive already and are passed over
// with everything below them.
void GameObject::DeactivateTree() {
  Engine& engine = Engine::Current();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_) {
      c->live_ = false;
      engine.UnregisterLive(*c);
      c->OnDisable();
    }
  }
  // Comes after the OnDisable calls, so a task started by one of them ends as well.
  engine.Tasks().StopTasksOf(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    if (child->activeSelf_) child->DeactivateTree();
  }
}

// Changes only the scene pointers. The caller moves the root between the owning lists.
void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Hands ownership to the caller; dropping the result destroys the object. The pointer is moved out
// before the erase, which would otherwise delete the object. scene_ keeps its old value, so it
// must still name the owning scene when this is called on a root.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      siblings.erase(it);
      parent_ = nullptr;
      return owned;
    }
  }
  assert(false && "object missing from its parent's list");
  return nullptr;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + Name() : Name();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  return nullptr;
}

// The first of two passes: the whole tree is disabled and marked before TeardownDestroy runs any
// OnDestroy. Unlike DeactivateTree it also enters inactive children, since they are destroyed too.
void GameObject::TeardownDisable() {
  Engine& engine = Engine::Current();
  destroyQueued_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->destroyQueued_ = true;
    if (c->live_) {
      c->live_ = false;
      engine.UnregisterLive(*c);
      c->OnDisable();
    }
  }
  engine.Tasks().StopTasksOf(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TeardownDisable();
}

void GameObject::TeardownDestroy() {
  Engine& engine = Engine::Current();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // A component that never woke gets no OnDestroy. Clearing the flag first keeps the hook from
    // running again.
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
    engine.Tasks().StopTasksOfHost(*c);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TeardownDestroy();
}

void GameObject::DestroyNow() {
  if (!IsTemplate()) {
    TeardownDisable();
    TeardownDestroy();
  }
  // Deletes this object, so no member may be touched after the reset.
  std::unique_ptr<GameObject> owned = Detach();
  owned.reset();
}

void GameObject::DestroyComponentNow(Component& component) {
  Engine& engine = Engine::Current();
  component.destroyQueued_ = true;
  if (component.presenceTracked_) ++structureVersion_;
  if (component.live_) {
    component.live_ = false;
    engine.UnregisterLive(component);
    component.OnDisable();
  }
  if (component.awoken_) {
    component.awoken_ = false;
    component.OnDestroy();
  }
  engine.Tasks().StopTasksOfHost(component);
  // The erase frees the component, so it comes after the hooks and the end of its tasks; the
  // reference is dead afterwards.
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == &component) {
      components_.erase(it);
      contactHearersKnown_ = false;
      return;
    }
  }
}

void Destroy(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // A second call in the same frame stops here, so an object is queued once.
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the Transform of '" + c->gameObject().Name() +
                 "' is not allowed: destroy the object instead.");
      return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    if (c->presenceTracked_) ++GameObject::structureVersion_;
  }
  Engine::Current().QueueDestroy(*object);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->DestroyNow();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c) || !c->HasOwner()) return;
    c->gameObject().DestroyComponentNow(*c);
  }
}

// Copies the tree below `original` without running hooks; the clone belongs to no scene yet.
std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map,
                                      std::vector<Component*>& clonedComponents) {
  auto clone = std::unique_ptr<GameObject>(new GameObject(original));
  map.Add(&original, clone.get());
  for (const auto& component : original.components_) {
    if (component->destroyQueued_) continue;
    std::unique_ptr<Component> copy = component->Clone();
    map.Add(component.get(), copy.get());
    clonedComponents.push_back(copy.get());
    // Components are put in place directly instead of through Attach, which could run hooks on a
    // half-built tree.
    copy->owner_ = clone.get();
    if (!clone->transform_) clone->transform_ = static_cast<Transform*>(copy.get());
    clone->components_.push_back(std::move(copy));
    clone->contactHearersKnown_ = false;
  }
  for (const auto& child : original.children_) {
    if (child->destroyQueued_) continue;
    std::unique_ptr<GameObject> childClone = CloneTree(*child, map, clonedComponents);
    childClone->parent_ = clone.get();
    clone->children_.push_back(std::move(childClone));
  }
  return clone;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  std::vector<Component*> clonedComponents;
  std::unique_ptr<GameObject> clone = CloneTree(original, map, clonedComponents);
  // Remapping waits until the whole tree is copied, because a component may refer to an object
  // that is cloned after it.
  for (Component* c : clonedComponents) c->Fields().Remap(*c, map);
  clone->SetName(original.Name() + "(Clone)");

  GameObject* raw = clone.get();
  Scene* scene = parent ? parent->gameObject().GetScene() : &Engine::Current().Scenes().ActiveScene();
  if (parent) {
    raw->parent_ = &parent->gameObject();
    parent->gameObject().children_.push_back(std::move(clone));
  } else {
    scene->AddRoot(std::move(clone));
  }
  // Must precede the activation: with its scene still null the clone would read as a template and
  // its hooks would not run.
  raw->SetSceneRecursive(scene);
  if (!raw->IsTemplate() && raw->ActiveInHierarchy()) raw->ActivateTree();
  return raw;
}

GameObject* CopyTemplate(const GameObject& original, std::string name) {
  CloneMap map;
  std::vector<Component*> clonedComponents;
  std::unique_ptr<GameObject> clone = CloneTree(original, map, clonedComponents);
  for (Component* c : clonedComponents) c->Fields().Remap(*c, map);
  clone->SetName(std::move(name));
  GameObject* raw = clone.get();
  Scene& templates = Engine::Current().Scenes().TemplateScene();
  // No activation follows, since a template runs no hooks until Instantiate clones it into a
  // loaded scene.
  templates.AddRoot(std::move(clone));
  raw->SetSceneRecursive(&templates);
  return raw;
}

void DontDestroyOnLoad(GameObject& object) {
  if (object.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.Path() + "' stays.");
    return;
  }
  Scene& survivors = Engine::Current().Scenes().SurvivorScene();
  if (object.scene_ == &survivors || object.IsTemplate()) return;
  // Detach looks through the roots of the current scene, so the scene pointers change only after
  // the move. No hooks run, and the components stay live.
  std::unique_ptr<GameObject> owned = object.Detach();
  survivors.AddRoot(std::move(owned));
  object.SetSceneRecursive(&survivors);
}

}  // namespace tuft
