#pragma once
// The transform steps the presentation shares with the scripts' helper library, which sits a
// floor above it: the same rules, for the render components' own use.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Render {

// Local position and angles zero, scale one.
inline void ResetLocal(Engine::Transform& t) {
  t.set_localPosition(Engine::Vector3::zero);
  t.set_localEulerAngles(Engine::Vector3::zero);
  t.set_localScale(Engine::Vector3::one);
}

// The object and everything below it take the layer; a subtree whose top already has it is
// left as it is.
inline void SetLayer(Engine::Transform& t, int layer) {
  auto* go = t.gameObject();
  if (go->layer() == layer) return;
  go->set_layer(layer);
  for (int i = 0; i < t.childCount(); ++i) SetLayer(*t.GetChild(i), layer);
}

// Every child goes at the end of the frame.
inline void RemoveAllChildren(Engine::Transform& t) {
  for (int i = t.childCount() - 1; i >= 0; --i) Engine::Object::Destroy(t.GetChild(i)->gameObject());
}

}  // namespace Render
