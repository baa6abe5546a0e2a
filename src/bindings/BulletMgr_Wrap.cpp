#include "bindings/SkillTypes.h"
#include "engine/scene/GameObject.h"
#include "skill/BulletMgr.h"

namespace {
struct BulletMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<BulletMgr>()
        .Constructor(JS::New<BulletMgr>())
        .Method("AddBullet", &BulletMgr::AddBullet)
        .Method("Destroy", &BulletMgr::Destroy)
        .Method("Remove", &BulletMgr::Remove)
        .StaticProperty("Ins", [] { return &BulletMgr::Ins(); })
        .Build();
  }
};

const JS::Registrar<BulletMgr> kBulletMgr("BulletMgr", &BulletMgr_Wrap::GetRegisterInfo);
}  // namespace
