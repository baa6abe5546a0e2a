#include <vector>

#include "bindings/SkillTypes.h"
#include "skill/BulletAsset.h"

namespace {
using Vorn::Skill::BulletAsset;
using Objects = std::vector<Engine::Object*>;

struct Vorn_Skill_BulletAsset_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<BulletAsset>()
        .Constructor(JS::New<BulletAsset>())
        // The list a script passes gets what is pooled before the call returns (the empty
        // effect's pool); the asynchronous loads add theirs to the host's list later.
        .Method("Preload",
                [](BulletAsset& a, JS::ByRef<Objects>& list) {
                  auto pooled = ListPool<Engine::Ref<Engine::Object>>::Get();
                  for (auto* o : list.value) pooled->emplace_back(o);
                  a.Preload(pooled);
                  list.value.clear();
                  for (const auto& o : *pooled) list.value.push_back(o.get());
                })
        .Property("Layer", &BulletAsset::Layer)
        .Property("HitLayer", &BulletAsset::HitLayer)
        .Property("LockEffect", &BulletAsset::LockEffect)
        .Property("Bullet", &BulletAsset::Bullet)
        .Property("Hit", &BulletAsset::Hit)
        .Property("GetHit", &BulletAsset::GetHit)
        .Property("Effect", &BulletAsset::Effect)
        .Property("bulletType", &BulletAsset::bulletType)
        .Property("muzzleType", &BulletAsset::muzzleType)
        .Property("endWay", &BulletAsset::endWay)
        .Property("hitLayer", &BulletAsset::hitLayer)
        .Property("oneByOne", &BulletAsset::oneByOne)
        .Property("autoRemove", &BulletAsset::autoRemove)
        .Property("bullet", &BulletAsset::bullet)
        .Property("lockEffect", &BulletAsset::lockEffect)
        .Property("hit", &BulletAsset::hit)
        .Property("getHit", &BulletAsset::getHit)
        .Property("effect", &BulletAsset::effect)
        .Property("hitSoundRef", &BulletAsset::hitSoundRef)
        .Property("speed", &BulletAsset::speed)
        .Property("count", &BulletAsset::count)
        .Property("randomX", &BulletAsset::randomX)
        .Property("randomY", &BulletAsset::randomY)
        .Property("randomZ", &BulletAsset::randomZ)
        .Property("effectTime", &BulletAsset::effectTime)
        .Property("fireTime", &BulletAsset::fireTime)
        .Property("endRadius", &BulletAsset::endRadius)
        .Property("speedMin", &BulletAsset::speedMin)
        .Property("speedMax", &BulletAsset::speedMax)
        .Property("offset", &BulletAsset::offset)
        .Property("emptyEffect", &BulletAsset::emptyEffect)
        .Build();
  }
};

const JS::Registrar<BulletAsset, Engine::Object> kBulletAsset("Vorn.Skill.BulletAsset",
                                                             &Vorn_Skill_BulletAsset_Wrap::GetRegisterInfo);
}  // namespace
