#include "bindings/EngineTypes.h"
#include "skill/ParticleLevel.h"

namespace {
struct ParticleLevel_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<ParticleLevel>()
        .Constructor(JS::New<ParticleLevel>())
        // A new tier reaches each effect the next time it is enabled.
        .StaticProperty("deviceLevel", &ParticleLevel::deviceLevel)
        .Build();
  }
};

const JS::Registrar<ParticleLevel, Engine::Behaviour> kParticleLevel("ParticleLevel", &ParticleLevel_Wrap::GetRegisterInfo);
}  // namespace
