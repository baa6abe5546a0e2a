/*
 * Describes two native types to the script side. Each wrapper builds a member table through
 * ClassBuilder, and a constant at namespace scope hands the building function to a Registrar under
 * a dotted script name during static initialisation.
 */
#include "bindings/SkillTypes.h"

namespace {
using Vorn::Skill::TargetWithID;

struct Vorn_Skill_TargetWithID_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<TargetWithID>()
        .Constructor(JS::New<TargetWithID>())
        .Property("id", &TargetWithID::id)
        .Property("target", &TargetWithID::target)
        .Property("FixY", &TargetWithID::FixY)
        .Property("srcPos", &TargetWithID::srcPos)
        .Property("Position", &TargetWithID::Position)
        .Build();
  }
};

const JS::Registrar<TargetWithID> kTargetWithID("Vorn.Skill.TargetWithID", &Vorn_Skill_TargetWithID_Wrap::GetRegisterInfo);

// Projectiles are made by the firing units; scripts hold them and hand them back.
struct Vorn_Skill_Bullet_IBullet_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Vorn::Skill::Bullet::IBullet;
    // Unlike TargetWithID, this table gives no constructor. The properties transform and eventName
    // each carry a getter and a setter; the eventName setter is a lambda that takes the reference
    // by value and passes it on to set_eventName.
    return JS::ClassBuilder<IBullet>()
        .Property("transform", &IBullet::transform, &IBullet::set_transform)
        .Property("eventName", &IBullet::eventName,
                  [](IBullet& b, Engine::Audio::EventReference e) { b.set_eventName(e); })
        .Method("Update", &IBullet::Update)
        .Method("Remove", &IBullet::Remove)
        .Method("IsFinish", &IBullet::IsFinish)
        .Method("Init", &IBullet::Init)
        .Build();
  }
};

const JS::Registrar<Vorn::Skill::Bullet::IBullet> kIBullet("Vorn.Skill.Bullet.IBullet",
                                                           &Vorn_Skill_Bullet_IBullet_Wrap::GetRegisterInfo);
}  // namespace
