#include <functional>

#include "battle/BoneFlyAnimation.h"
#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"

namespace {

struct BoneFlyAnimation_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<BoneFlyAnimation>()
        .Constructor(JS::New<BoneFlyAnimation>())
        .Method("FlyToTarget",
                [](BoneFlyAnimation& b, Engine::Vector3 position, float time, JS::Action finish) {
                  std::function<void()> done;
                  if (finish) done = [finish] { finish(); };
                  b.FlyToTarget(position, time, std::move(done));
                })
        .Build();
  }
};

const JS::Registrar<BoneFlyAnimation, Engine::Behaviour> kBoneFlyAnimation("BoneFlyAnimation",
                                                                           &BoneFlyAnimation_Wrap::GetRegisterInfo);
}  // namespace
