/*
 * Lets scripts switch the ship Fresnel effect on and off through two methods.
 */
#include "bindings/EngineTypes.h"
#include "render/MainPageFresnelEffect.h"

namespace {
using M = MainPageFresnelEffect;

struct MainPageFresnelEffect_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // No property is bound, so scripts cannot ask through this table whether the effect is on.
    return JS::ClassBuilder<M>()
        .Constructor(JS::New<M>())
        .Method("EnableShipFresnelEffect", &M::EnableShipFresnelEffect)
        .Method("DisableShipFresnelEffect", &M::DisableShipFresnelEffect)
        .Build();
  }
};
const JS::Registrar<M, Engine::Behaviour> kMainPageFresnelEffect("MainPageFresnelEffect",
                                                                  &MainPageFresnelEffect_Wrap::GetRegisterInfo);
}  // namespace
