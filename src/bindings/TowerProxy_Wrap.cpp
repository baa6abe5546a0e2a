#include <optional>
#include <string>

#include "battle/TowerProxy.h"
#include "bindings/SkillTypes.h"
#include "engine/scene/GameObject.h"

namespace {
using Engine::Transform;
using Text = std::optional<std::string>;

struct TowerProxy_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<TowerProxy>()
        .Constructor(JS::New<TowerProxy>())
        .Method("CallOnRemove", &TowerProxy::CallOnRemove)
        .Method("TurnTo", &TowerProxy::TurnTo)
        .Method("Remove", &TowerProxy::Remove)
        .Method("StopTimeLine", &TowerProxy::StopTimeLine)
        .Method("PlayTimeLine", &TowerProxy::PlayTimeLine)
        .Method("Clone", &TowerProxy::Clone)
        .Method("SetSkillAction",
                [](TowerProxy& t, Vorn::Skill::SkillAction action, std::string data, float value) {
                  t.SetSkillAction(action, data, value);
                })
        .Method("TiggerBorn", [](TowerProxy& t, bool ret) { t.TiggerBorn(ret); },
                [](TowerProxy& t, bool ret, bool withAni) { t.TiggerBorn(ret, withAni); })
        .Method("DoAttack", [](TowerProxy& t, Text tl, float pass, float last, Transform* tran, Text eventName, float id,
                               bool targetHasShield) {
          return t.DoAttack(tl, pass, last, tran, eventName, id, targetHasShield);
        })
        .Method("add_OnRemove",
                [](TowerProxy& t, JS::Action cb) { t.add_OnRemove([cb] { cb(); }, cb.Identity()); })
        .Method("remove_OnRemove", [](TowerProxy& t, JS::Action cb) { t.remove_OnRemove(cb.Identity()); })
        .Method("add_ScriptEvent",
                [](TowerProxy& t, JS::Callback<void(std::string, float)> cb) {
                  t.add_ScriptEvent([cb](const std::string& name, float id) { cb(name, id); }, cb.Identity());
                })
        .Method("remove_ScriptEvent",
                [](TowerProxy& t, JS::Callback<void(std::string, float)> cb) { t.remove_ScriptEvent(cb.Identity()); })
        .Property("syncTowerAngle", &TowerProxy::syncTowerAngle, &TowerProxy::set_syncTowerAngle)
        .Property("canRotate", &TowerProxy::canRotate)
        .Property("fixStarOffset", &TowerProxy::fixStarOffset, &TowerProxy::set_fixStarOffset)
        .Property("autoRotate", &TowerProxy::autoRotate, &TowerProxy::set_autoRotate)
        .Property("Star", &TowerProxy::Star, &TowerProxy::set_Star)
        .Property("Target", &TowerProxy::Target, &TowerProxy::set_Target)
        .Property("Selected", &TowerProxy::Selected, &TowerProxy::set_Selected)
        .Property("Head", &TowerProxy::Head)
        .Property("Gun", &TowerProxy::Gun)
        .Property("bornMat", &TowerProxy::bornMat)
        .Property("color", &TowerProxy::color)
        .Property("rotSpeed", &TowerProxy::rotSpeed)
        .Property("Anchor", &TowerProxy::Anchor)
        .Property("mCamera", &TowerProxy::mCamera)
        .Property("followUI", &TowerProxy::followUI)
        .Property("oldHeadRot", &TowerProxy::oldHeadRot)
        .Build();
  }
};

const JS::Registrar<TowerProxy, Attachable> kTowerProxy("TowerProxy", &TowerProxy_Wrap::GetRegisterInfo);
}  // namespace
