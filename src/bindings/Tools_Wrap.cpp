#include "bindings/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/Tools.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;

struct Tools_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Tools>()
        .Function("ResetTrail", &Tools::ResetTrail)
        .Function("Angle", &Tools::Angle)
        .Function("SetLayer", &Tools::SetLayer)
        .Function("AddChild", &Tools::AddChild)
        .Function("RemoveAllChildren", &Tools::RemoveAllChildren)
        .Function("CompareAngle", &Tools::CompareAngle)
        .Function("IsNaN", [](Vector4 v) { return Tools::IsNaN(v); }, [](Vector3 v) { return Tools::IsNaN(v); })
        .Function("GetArrayBuffer", [](std::string path) { return JS::ArrayBuffer{Tools::GetArrayBuffer(path)}; })
        .Function("Reset", &Tools::Reset)
        .Function("TransformIdentity", &Tools::TransformIdentity)
        .Function("GetEffectLength", &Tools::GetEffectLength)
        .Function("IsNull", [](Engine::Object* o) { return Tools::IsNull(o); })
        .Function("DistanceOnPanel", &Tools::DistanceOnPanel)
        .Function("SetCameraFieldOfViewWithWidth", &Tools::SetCameraFieldOfViewWithWidth)
        .Function("WithinSight", &Tools::WithinSight)
        .Function("GetHit", &Tools::GetHit)
        .Function("Vibrate", [] { Tools::Vibrate(); }, [](int level) { Tools::Vibrate(level); })
        .StaticProperty("IsEditor", [] { return Tools::IsEditor; })
        .StaticProperty("IsUseMouse", [] { return Tools::IsUseMouse; })
        .StaticProperty("IsAndroid", [] { return Tools::IsAndroid; })
        .StaticProperty("IsIos", [] { return Tools::IsIos; })
        .StaticProperty("isVibrate", &Tools::isVibrate)
        .StaticProperty("hasAlpha", &Tools::hasAlpha)
        .Build();
  }
};
const JS::Registrar<Tools> kTools("Tools", &Tools_Wrap::GetRegisterInfo);

}  // namespace
