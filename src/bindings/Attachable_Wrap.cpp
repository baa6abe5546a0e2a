#include <optional>
#include <string>

#include "bindings/SkillTypes.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "skill/Attachable.h"
#include "skill/BulletAsset.h"

namespace {
using Engine::Transform;
using Text = std::optional<std::string>;

struct Attachable_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Attachable>()
        .Constructor(JS::New<Attachable>())
        .Method("GetMuzzle", [](Attachable& a) { return a.GetMuzzle(); })
        .Method("GetLvUpMuzzle", [](Attachable& a) { return a.GetLvUpMuzzle(); })
        .Method("AddBullet", [](Attachable& a, std::shared_ptr<Attachable::IBullet> bullet) { a.AddBullet(std::move(bullet)); })
        .Method("ClearTargets", &Attachable::ClearTargets)
        .Method("AddTarget", &Attachable::AddTarget)
        .Method("SetSkillAction",
                [](Attachable& a, Vorn::Skill::SkillAction action, std::string data, float value) {
                  a.SetSkillAction(action, data, value);
                })
        .Method("GetMultipleTarget", [](Attachable& a) { return a.GetMultipleTarget(); })
        .Method("AddBulletByName", [](Attachable& a, std::string name, Transform* target, float time) {
          return a.AddBulletByName(name, target, time);
        })
        .Method("AddBulletByAsset", &Attachable::AddBulletByAsset)
        .Method("HasParameter", &Attachable::HasParameter)
        .Method("DoAttack",
                [](Attachable& a, Text tl, float pass, float last, Transform* tran) {
                  return a.DoAttack(tl, pass, last, tran);
                },
                [](Attachable& a, Text tl, float pass, float last, Transform* tran, Text eventName) {
                  return a.DoAttack(tl, pass, last, tran, eventName);
                },
                [](Attachable& a, Text tl, float pass, float last, Transform* tran, Text eventName, float id) {
                  return a.DoAttack(tl, pass, last, tran, eventName, id);
                },
                [](Attachable& a, Text tl, float pass, float last, Transform* tran, Text eventName, float id,
                   bool targetHasShield) { return a.DoAttack(tl, pass, last, tran, eventName, id, targetHasShield); })
        .Property("Root", &Attachable::Root)
        .Property("TargetPos", &Attachable::TargetPos, &Attachable::set_TargetPos)
        .Property("animator", &Attachable::animator, &Attachable::set_animator)
        .Property("canRotate", &Attachable::canRotate)
        .Property("CanPlaySound", &Attachable::CanPlaySound, &Attachable::set_CanPlaySound)
        .Property("Speed", &Attachable::Speed, &Attachable::set_Speed)
        .Property("BulletIndex", &Attachable::BulletIndex)
        .Property("Target", &Attachable::Target, &Attachable::set_Target)
        .Property("Self", &Attachable::Self, &Attachable::set_Self)
        .Property("TargetHasShield", &Attachable::TargetHasShield, &Attachable::set_TargetHasShield)
        .Property("bullets", &Attachable::bullets)
        .Property("lvUpBullets", &Attachable::lvUpBullets)
        .Build();
  }
};

const JS::Registrar<Attachable, Engine::Behaviour> kAttachable("Attachable", &Attachable_Wrap::GetRegisterInfo);
}  // namespace
