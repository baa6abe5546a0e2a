#include "bindings/EngineTypes.h"
#include "engine/scene/Transform.h"

struct Engine_Transform_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Transform;
    return JS::ClassBuilder<Transform>()
        .Property("position", &Transform::position, &Transform::set_position)
        .Property("localPosition", &Transform::localPosition, &Transform::set_localPosition)
        .Property("rotation", &Transform::rotation, &Transform::set_rotation)
        .Property("localRotation", &Transform::localRotation, &Transform::set_localRotation)
        .Property("localScale", &Transform::localScale, &Transform::set_localScale)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::set_eulerAngles)
        .Property("parent", &Transform::parent, &Transform::set_parent)
        .Property("childCount", &Transform::childCount)
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent); },
                [](Transform& t, Transform* parent, bool worldPositionStays) { t.SetParent(parent, worldPositionStays); })
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", [](Transform& t, std::string path) { return t.Find(path); })
        .Build();
  }
};

static const JS::Registrar<Engine::Transform, Engine::Component> registrar("Engine.Transform",
                                                                            &Engine_Transform_Wrap::GetRegisterInfo);
