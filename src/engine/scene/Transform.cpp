/*
 * Implements the hierarchy links and the pose arithmetic of transforms. Only local values are
 * stored; world values are computed by recursing up through the parents, and world setters convert
 * back into the parent's space before storing. A transform is either in its parent's child list
 * or, as a root, in its scene's root list, and reparenting takes it out of one before putting it
 * in the other. Changes to a pose or parent go through Moved(), which caches of world poses rely
 * on.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
// A zero scale has no inverse; returning 0 collapses that axis and keeps infinities and NaNs out
// of stored poses.
float SafeInverse(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }
Vector3 SafeInverse(Vector3 v) { return {SafeInverse(v.x), SafeInverse(v.y), SafeInverse(v.z)}; }

// The views point into `path`, which must outlive them. "Arm/Hand" gives "Arm" and "Hand"; an
// empty path gives one empty name, and "Arm/" ends with an empty name, because the loop also runs
// when start equals the size.
std::vector<std::string_view> SplitNames(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Depth-first along the path, trying every child of a matching name before giving up.
Transform* FindAlong(const Transform& from, const std::vector<std::string_view>& parts, std::size_t i) {
  if (i == parts.size()) return const_cast<Transform*>(&from);
  for (int c = 0; c < from.childCount(); ++c) {
    Transform* child = from.GetChild(c);
    if (child->gameObject()->name() != parts[i]) continue;
    if (Transform* found = FindAlong(*child, parts, i + 1)) return found;
  }
  return nullptr;
}
}  // namespace

// Only the local pose is copied; the copy has no parent or children until it is linked.
std::unique_ptr<Component> Transform::CloneComponent() const {
  auto copy = std::make_unique<Transform>();
  copy->localPosition_ = localPosition_;
  copy->localRotation_ = localRotation_;
  copy->localScale_ = localScale_;
  return copy;
}

// Afterwards the object has neither parent nor scene_, so the caller must link it again. For a
// detached template RemoveRoot does nothing.
void Transform::Unlink() {
  Moved();
  if (parent_) {
    parent_->children_.erase(this);
    parent_ = nullptr;
  } else {
    SceneManager::RemoveRoot(*gameObject());
  }
}

void Transform::LinkUnder(Transform* parent) {
  Moved();
  parent_ = parent;
  parent->children_.push_back(this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (gameObject()->destroying_) {
    // Moving it out now would leave a half-destroyed object behind.
    Log::Error("Cannot move '" + gameObject()->name() + "' while it is being destroyed");
    return;
  }
  // Without this check the parent chain would become a loop, and root() and the world getters
  // would never finish.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Cannot make '" + gameObject()->name() + "' a child of its own descendant '" +
               parent->gameObject()->name() + "'");
    return;
  }
  Lifecycle::Scope scope;
  // The world pose must be read while the old parent is still linked.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  // Taken off its parent, an object stays in the scene it was in (or stays a template).
  SceneData* scene = root()->gameObject()->scene_;
  Unlink();
  if (parent)
    LinkUnder(parent);
  else if (scene)
    SceneManager::AddRoot(*scene, *gameObject());
  if (worldPositionStays) {
    set_position(worldPosition);
    set_rotation(worldRotation);
    // Dividing by the parent's scale keeps the world scale: 6 under a parent of 2 is stored as 3.
    // An axis where the parent's scale is 0 is stored as 0.
    localScale_ = parent ? Vector3::Scale(worldScale, SafeInverse(parent->lossyScale())) : worldScale;
    Moved();
  }
  Lifecycle::Refresh(*gameObject());
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("Transform child index " + std::to_string(index) + " out of bounds (" +
                            std::to_string(childCount()) + " children)");
  return children_[static_cast<std::size_t>(index)];
}

// Objects in no scene and without a parent report 0.
int Transform::GetSiblingIndex() const {
  if (parent_) return parent_->children_.IndexOf(const_cast<Transform*>(this));
  SceneData* scene = gameObject()->scene_;
  if (!scene) return 0;
  return scene->roots.IndexOf(gameObject());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_)
    parent_->children_.Move(this, index);
  else if (SceneData* scene = gameObject()->scene_)
    scene->roots.Move(gameObject(), index);
}

// Move clamps the index after taking the item out, so with 3 siblings this huge value becomes 2,
// the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const { return FindAlong(*this, SplitNames(path), 0); }

void Transform::DetachChildren() {
  // SetParent removes each child from children_, so the walk needs a copy.
  const auto children = children_.Snapshot();
  for (Transform* child : children) child->SetParent(nullptr, true);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(Quaternion q) {
  q = Quaternion::Normalize(q);
  // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing stops
  // rounding errors from building up over repeated sets.
  localRotation_ = parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q) : q;
  Moved();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  set_position(p);
  set_rotation(q);
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  set_localRotation(q);  // counts as the move
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 v = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse, outermost parent first, then position, rotation and scale.
// With position (1,0,0), no rotation and scale 2, the point (5,0,0) becomes (4,0,0), then (2,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 v = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * (v - localPosition_));
}

Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 r = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 r = parent_ ? parent_->InverseTransformVector(v) : v;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * r);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 direction = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (direction.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; on the left of the world rotation,
  // about the world's.
  if (relativeTo == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Swings the offset from the pivot: at (3,0,0), half a turn about Y around (1,0,0) takes offset
  // (2,0,0) to (-2,0,0), giving position (-1,0,0).
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  // TransformDirection ignores scale, so a Self move covers the given distance even on a scaled
  // object.
  set_position(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

}  // namespace Engine
