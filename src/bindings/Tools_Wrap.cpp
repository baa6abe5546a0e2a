#include "bindings/EngineTypes.h"
#include "bindings/FunctionSlot.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIPackage.h"
#include "helpers/Tools.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using OptText = std::optional<std::string>;
using Finish = JS::Callback<void()>;

struct Tools_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Tools>()
        .Function("AddPackage", &Tools::AddPackage)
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
        .Function("AnimationSetTrigger", &Tools::AnimationSetTrigger)
        .Function("AnimationSetBool", &Tools::AnimationSetBool)
        .Function("AnimationSetInt", &Tools::AnimationSetInt)
        .Function("PlayAnimatorWithCallBack",
                  [](Engine::GameObject* go, std::string aniName, Finish onFinish) {
                    Tools::PlayAnimatorWithCallBack(go, aniName, JS::ToHostFunction<void()>(std::move(onFinish)));
                  })
        .Function("PlayAnimation", &Tools::PlayAnimation)
        .Function("PlayGpuAniState", &Tools::PlayGpuAniState)
        .Function("KillTween", &Tools::KillTween)
        .Function(
            "PlayTween",
            [](Engine::GameObject* go, OptText aniName) { return Tools::PlayTween(go, aniName.value_or("")); },
            [](Engine::GameObject* go, OptText aniName, Finish callback) {
              return Tools::PlayTween(go, aniName.value_or(""), JS::ToHostFunction<void()>(std::move(callback)));
            })
        .Function("Wait", &Tools::Wait)
        .Function("WaitUntil",
                  [](JS::Callback<bool()> cb) { return Tools::WaitUntil(JS::ToHostFunction<bool()>(std::move(cb))); })
        .Function("WaitForEndOfFrame", &Tools::WaitForEndOfFrame)
        .Build();
  }
};
const JS::Registrar<Tools> kTools("Tools", &Tools_Wrap::GetRegisterInfo);

}  // namespace
