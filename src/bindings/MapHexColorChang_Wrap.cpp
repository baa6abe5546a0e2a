/*
 * Gives scripts the colour tween of a MapHexColorChang and the state that surrounds it.
 */
#include "battle/MapHexColorChang.h"
#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"

namespace {
using M = MapHexColorChang;

struct MapHexColorChang_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // The properties from hexSelf to State are written through set_ methods, so assigning one from
    // a script runs the host's setter; Renderer and Index name one member each.
    return JS::ClassBuilder<M>()
        .Constructor(JS::New<M>())
        .Method("TweenColor", &M::TweenColor)
        .Property("hexSelf", &M::hexSelf, &M::set_hexSelf)
        .Property("hexMerge", &M::hexMerge, &M::set_hexMerge)
        .Property("hexTryMerge", &M::hexTryMerge, &M::set_hexTryMerge)
        .Property("TowerNode", &M::TowerNode, &M::set_TowerNode)
        .Property("Selected", &M::Selected, &M::set_Selected)
        .Property("State", &M::State, &M::set_State)
        .Property("Renderer", &M::Renderer)
        .Property("Index", &M::Index)
        .Build();
  }
};

const JS::Registrar<M, Engine::Behaviour> kMapHexColorChang("MapHexColorChang", &MapHexColorChang_Wrap::GetRegisterInfo);

}  // namespace
