/*
 * Computes world poses from local ones by walking up the parent chain on every call; no world
 * value is cached, so a moved ancestor shows at the next read. Positions are read through
 * LocalPosition(), which asks the source while a deferral is set, because the stored field is
 * stale until it ends. Hierarchy edits reorder the owning lists of GameObject and Scene and raise
 * one shared version counter. SetParent measures the world pose before the move, restores it
 * afterwards and settles activation last.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tuft {

// Reads the position through the getter, since the other's stored field may be stale; the source
// members fall back to their defaults.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.LocalPosition()),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Needs a source to be set: the callers here and LocalPosition() check for one first.
Vector3 Transform::DeferredLocalPosition() const {
  return positionSource_->DeferredLocalPosition(positionKey_);
}

// Only a raw pointer is kept, and localPosition_ is not updated while it is set. An earlier source
// is replaced without being told.
void Transform::DeferLocalPosition(LocalPositionSource& source, std::uint32_t key) {
  positionSource_ = &source;
  positionKey_ = key;
}

void Transform::EndDeferredLocalPosition() {
  if (!positionSource_) return;
  // The answer must be fetched before the pointer is cleared, as the fetch goes through it.
  localPosition_ = DeferredLocalPosition();
  positionSource_ = nullptr;
}

// The source learns of the write after the deferral is gone, so it may read the transform.
void Transform::DropDeferral() {
  LocalPositionSource* source = positionSource_;
  positionSource_ = nullptr;
  source->DeferralOverridden(positionKey_);
}

Transform* Transform::Parent() const {
  GameObject* parent = gameObject().Parent();
  return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

// Goes through SetLocalPosition, so a world-space write also ends a deferral.
void Transform::SetPosition(Vector3 world) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the local one is the parent's inverse * world.
void Transform::SetRotation(Quaternion world) {
  Transform* parent = Parent();
  localRotation_ = parent ? parent->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

// Rotation and scale compose from the root down, the position from this transform up: the same
// operations in the same order as the separate getters.
void Transform::WorldPose(Vector3& position, Quaternion& rotation, Vector3& lossyScale) const {
  // The chain holds up to 32 ancestors on the stack; a deeper object falls back to the separate
  // getters, which have no such limit.
  constexpr int kMaxDepth = 32;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = Parent(); t; t = t->Parent()) {
    if (depth == kMaxDepth) {
      position = Position();
      rotation = Rotation();
      lossyScale = LossyScale();
      return;
    }
    chain[depth++] = t;
  }
  Vector3 point = LocalPosition();
  for (int i = 0; i < depth; ++i) {
    const Transform& t = *chain[i];
    // Each step takes the point one space up: a local (1, 0, 0) under an unrotated parent at (10,
    // 0, 0) with scale 2 becomes (12, 0, 0).
    point = t.LocalPosition() + t.localRotation_ * Vector3::Scale(t.localScale_, point);
  }
  position = point;
  if (depth == 0) {
    rotation = localRotation_;
    lossyScale = localScale_;
    return;
  }
  // The last entry is the root. Float products depend on grouping, so starting there matches the
  // recursion of Rotation() and LossyScale() exactly.
  Quaternion turn = chain[depth - 1]->localRotation_;
  Vector3 scale = chain[depth - 1]->localScale_;
  for (int i = depth - 2; i >= 0; --i) {
    turn = turn * chain[i]->localRotation_;
    scale = Vector3::Scale(scale, chain[i]->localScale_);
  }
  rotation = turn * localRotation_;
  lossyScale = Vector3::Scale(scale, localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = LocalPosition() + localRotation_ * Vector3::Scale(localScale_, local);
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: ancestors first, then this position, rotation and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* parent = Parent();
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (inParent - LocalPosition());
  // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
  auto safeDivide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

namespace {
std::uint64_t hierarchyVersion = 0;
}  // namespace

std::uint64_t Transform::HierarchyVersion() { return hierarchyVersion; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = gameObject();
  if (parent == Parent()) return;
  ++hierarchyVersion;
  // A cycle would cut the subtree off from its root and make the upward walks endless. IsChildOf
  // counts the transform itself, so parenting to itself is refused too; the check below also holds
  // where asserts are compiled out.
  assert(!parent || !parent->IsChildOf(*this));
  if (parent && parent->IsChildOf(*this)) return;
  // A source placed this transform in its old parent's space: the move ends the deferral where
  // the transform stands now, and the source hears of it.
  if (positionSource_) {
    localPosition_ = DeferredLocalPosition();
    DropDeferral();
  }

  // Measured while the old parent still applies; after the move the same getters would answer for
  // the new one.
  Vector3 worldPosition = Position();
  Quaternion worldRotation = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = self.ActiveInHierarchy();

  std::unique_ptr<GameObject> owned = self.Detach();
  Scene* scene = parent ? parent->gameObject().GetScene() : self.GetScene();
  if (parent) {
    self.parent_ = &parent->gameObject();
    parent->gameObject().children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    scene->AddRoot(std::move(owned));
  }
  if (scene != self.GetScene()) self.SetSceneRecursive(scene);

  if (worldPositionStays) {
    // The parent link is already the new one, so these setters convert into its space.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    auto safeDivide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    // A world scale of 6 under a parent of lossy scale 2 gives a local 3; a parent axis of 0 gives
    // 0.
    localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
  }

  // Hooks are due only if the new place changed the effective state, and they run last so that
  // they see the final parent and pose.
  bool isActive = self.ActiveInHierarchy();
  if (wasActive && !isActive) self.DeactivateTree();
  if (!wasActive && isActive) self.ActivateTree();
}

std::size_t Transform::ChildCount() const { return gameObject().Children().size(); }

Transform& Transform::GetChild(std::size_t index) const {
  // An index out of range throws std::out_of_range.
  return gameObject().Children().at(index)->transform();
}

// Takes one name per round: "A/B" looks up "A", then "B" below it. An empty path returns this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    GameObject* child = current->gameObject().FindChild(name);
    if (!child) return nullptr;
    current = &child->transform();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

std::size_t Transform::SiblingIndex() const {
  GameObject& self = gameObject();
  const auto& siblings = self.Parent() ? self.Parent()->Children() : self.GetScene()->Roots();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &self) return i;
  }
  return 0;
}

void Transform::SetAsLastSibling() {
  GameObject& self = gameObject();
  auto& siblings = self.Parent() ? self.Parent()->children_ : self.GetScene()->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& s) { return s.get() == &self; });
  // Rotating keeps the others in order: moving B last turns A B C D into A C D B.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
  ++hierarchyVersion;
}

void Transform::SetAsFirstSibling() {
  GameObject& self = gameObject();
  auto& siblings = self.Parent() ? self.Parent()->children_ : self.GetScene()->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& s) { return s.get() == &self; });
  // The mirror case: moving C first turns A B C D into C A B D.
  if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
  ++hierarchyVersion;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

TUFT_FIELDS(Transform, Component) {
  // Loading goes through the setters, so a position read from a file ends a deferral as any other
  // write does.
  fields.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition).Unit("world units, in the parent's space");
  fields.Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles).Unit("degrees about x, y and z");
  fields.Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
}

}  // namespace tuft
