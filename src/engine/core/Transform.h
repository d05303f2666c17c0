#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy seen from the
// transform side. The GameObject owns its children; the transform only points at them.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class Transform final : public Component {
  TUFT_COMPONENT(Transform)
 public:
  Transform() { UseFrameHooks(0); }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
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

 private:
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace tuft
