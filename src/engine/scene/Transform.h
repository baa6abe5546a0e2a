#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// Left-handed, Y up, +Z forward; angles in degrees; Euler angles applied Z, then X, then Y
// and read back in [0, 360). World values are worked out from the parents on every read.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/scene/SlotList.h"

namespace Engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
 public:
  Transform() = default;

  Transform* parent() const { return parent_; }
  // The same as SetParent(parent, true).
  void set_parent(Transform* parent) { SetParent(parent, true); }
  // Moves this object under `parent` (nullptr: a root of its scene), keeping its world pose
  // when worldPositionStays, its local values otherwise. The object goes last among its new
  // siblings. Making an object its own ancestor is refused (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  // Children queued with Object::Destroy still count until the frame's Destroy phase.
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // A descendant by a path of child names ("Arm/Hand"), inactive ones included; nullptr when
  // there is none.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 v) {
    localPosition_ = v;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) {
    localRotation_ = Quaternion::Normalize(q);
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 v) {
    localScale_ = v;
    Moved();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 euler) {
    localRotation_ = Quaternion::Euler(euler);
    Moved();
  }

  Vector3 position() const;
  void set_position(Vector3 worldPosition);
  Quaternion rotation() const;
  void set_rotation(Quaternion worldRotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 euler) { set_rotation(Quaternion::Euler(euler)); }
  void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);
  void SetLocalPositionAndRotation(Vector3 localPosition, Quaternion localRotation);
  // World scale as the product of the scales up the hierarchy (exact without rotated,
  // non-uniformly scaled parents).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  Vector3 forward() const { return rotation() * Vector3::forward; }
  void set_right(Vector3 v) { set_rotation(Quaternion::FromToRotation(Vector3::right, v)); }
  void set_up(Vector3 v) { set_rotation(Quaternion::FromToRotation(Vector3::up, v)); }
  void set_forward(Vector3 v) { set_rotation(Quaternion::LookRotation(v)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Points take position, rotation and scale; directions only rotation; vectors rotation and
  // scale.
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  // Turns the forward axis towards the point, the up axis as close to worldUp as possible.
  // Does nothing when the point is where the object is.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up) { LookAt(target.position(), worldUp); }
  // Euler angles (Z, then X, then Y) about the object's own axes or the world's.
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  void Translate(Vector3 translation, Space relativeTo = Space::Self);

  std::unique_ptr<Component> CloneComponent() const override;

  // A count that grows whenever any transform's local pose or parent changes: what a cache of
  // world poses (the ray casts' cells) compares to know it still holds.
  static std::uint64_t poseVersion() { return poseVersion_; }
  // The count at the last change of this transform's or an ancestor's local pose or parent
  // (0: none since it was made): its world pose has held since then.
  std::uint64_t lastPoseChange() const {
    std::uint64_t last = poseStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) last = std::max(last, t->poseStamp_);
    return last;
  }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  friend class GameObject;
  friend class ObjectStore;
  friend class SceneManager;
  void Unlink();
  void LinkUnder(Transform* parent);
  void Moved() { poseStamp_ = ++poseVersion_; }

  static inline std::uint64_t poseVersion_ = 0;

  std::uint64_t poseStamp_ = 0;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one;
  // Children leave their parent by their place in its list, not by a search.
  struct ChildPlace {
    static int& Of(Transform* child) { return child->childPlace_; }
  };
  Transform* parent_ = nullptr;
  int childPlace_ = -1;
  detail::SlotList<Transform, ChildPlace> children_;
};

}  // namespace Engine
