#include "bindings/EngineTypes.h"
#include "engine/timeline/PlayableDirector.h"

namespace {
using Engine::PlayableDirector;

struct Engine_PlayableDirector_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<PlayableDirector>()
        .Property("time", &PlayableDirector::time, &PlayableDirector::set_time)
        .Property("duration", &PlayableDirector::duration)
        .Property("state", &PlayableDirector::state)
        .Method("Play", [](PlayableDirector& d) { d.Play(); })
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Stop", &PlayableDirector::Stop)
        .Build();
  }
};
const JS::Registrar<PlayableDirector, Engine::Behaviour> kDirector("Engine.PlayableDirector",
                                                                   &Engine_PlayableDirector_Wrap::GetRegisterInfo);
}  // namespace
