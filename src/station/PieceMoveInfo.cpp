/*
 * Turns object references into slash paths and back. CreateTransformPath needs the references
 * still set; CreateTransform overwrites them, and a path that finds nothing leaves none.
 */
#include "station/PieceMoveInfo.h"

#include "engine/scene/GameObject.h"

namespace {

Engine::Transform* FindActive(const std::optional<std::string>& path) {
  if (!path || path->empty()) return nullptr;
  auto* go = Engine::GameObject::Find(*path);
  return go ? go->transform() : nullptr;
}

}  // namespace

std::string PieceMoveInfo::GetPath(const Engine::GameObject* object) {
  if (!object) return {};
  std::string path = "/" + object->name();
  // Each step up puts a name in front: "/07" becomes "/Space_Station_3/07", then
  // "/Station/Space_Station_3/07". A root object has no parent and keeps its single name.
  for (const Engine::Transform* t = object->transform()->parent(); t; t = t->parent())
    path = "/" + t->gameObject()->name() + path;
  return path;
}

void PieceMoveInfo::CreateTransformPath() {
  if (auto* t = objectTransform.get()) transformPath = GetPath(t->gameObject());
  if (auto* t = pointsParent.get()) pointsParentPath = GetPath(t->gameObject());
  if (pieceRotationInfos)
    for (auto& info : *pieceRotationInfos)
      if (auto* t = info.piece.get()) info.piecePath = GetPath(t->gameObject());
}

void PieceMoveInfo::CreateTransform() {
  objectTransform = FindActive(transformPath);
  pointsParent = FindActive(pointsParentPath);
  if (pieceRotationInfos)
    for (auto& info : *pieceRotationInfos) info.piece = FindActive(info.piecePath);
}
