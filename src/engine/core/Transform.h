#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy seen from the
// transform side. The GameObject owns its children; the transform only points at them.
// The local position may be deferred to a source (a mover that would otherwise write it every
// frame): every read, here or through a child, asks the source until the deferral ends; a write
// or a change of parent ends it and tells the source.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/LocalPositionSource.h"
#include "engine/core/Math.h"

namespace tuft {

class Transform final : public Component {
  TUFT_COMPONENT(Transform)
 public:
  Transform() { UseFrameHooks(0); }
  // A clone stands where the original stands now, with no deferral of its own.
  Transform(const Transform& other);
  Transform& operator=(const Transform&) = delete;

  Vector3 LocalPosition() const {
    if (positionSource_) [[unlikely]] return DeferredLocalPosition();
    return localPosition_;
  }
  void SetLocalPosition(Vector3 p) {
    if (positionSource_) [[unlikely]] DropDeferral();
    localPosition_ = p;
  }
  // Reads of the local position ask `source` (with `key`) from now on, until the source ends the
  // deferral or a write overrides it. The source must end it before it goes away.
  void DeferLocalPosition(LocalPositionSource& source, std::uint32_t key);
  // Keeps the source's current answer as the local position and stops asking; no notice.
  void EndDeferredLocalPosition();
  bool HasDeferredLocalPosition() const { return positionSource_ != nullptr; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The product of the scales up the chain (ignores rotation skew, as the engine's lossy scale does).
  Vector3 LossyScale() const;
  // Position(), Rotation() and LossyScale() from one walk up the chain, to the same bits.
  void WorldPose(Vector3& position, Quaternion& rotation, Vector3& lossyScale) const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 eulerDegrees) { localRotation_ = localRotation_ * Quaternion::Euler(eulerDegrees); }

  Transform* Parent() const;
  // Moves the object under `parent` (nullptr: a root of its scene). With worldPositionStays the
  // world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const;
  Transform& GetChild(std::size_t index) const;
  // A descendant by relative path "Child/Grandchild", or nullptr.
  Transform* Find(std::string_view path) const;
  std::size_t SiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // Grows whenever an object changes parent or its place among its siblings here, so that
  // caches of the hierarchy's order can tell they are stale.
  static std::uint64_t HierarchyVersion();

 private:
  [[gnu::cold, gnu::noinline]] Vector3 DeferredLocalPosition() const;
  [[gnu::cold, gnu::noinline]] void DropDeferral();

  Vector3 localPosition_{};
  LocalPositionSource* positionSource_ = nullptr;
  std::uint32_t positionKey_ = 0;
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace tuft
