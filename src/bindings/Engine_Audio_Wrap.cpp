#include "bindings/AudioTypes.h"
#include "bindings/EngineTypes.h"

namespace {
using Engine::Audio::EventInstance;
using Engine::Audio::EventReference;
using Engine::Audio::Guid;
using Engine::Audio::PlaybackState;

struct Engine_Audio_EventReference_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<EventReference>()
        .CopyByValue()
        .Constructor([] { return EventReference{}; },
                     [](std::string guid, std::string path) { return EventReference{Guid::Parse(guid), path}; })
        .Property("Path", &EventReference::path)
        .Property("Guid", [](EventReference& r) { return r.guid.ToString(); },
                  [](EventReference& r, std::string text) { r.guid = Guid::Parse(text); })
        .Method("IsNull", &EventReference::IsNull)
        .Method("ToString", &EventReference::ToString)
        .Build();
  }
};

struct Engine_Audio_EventInstance_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<EventInstance>()
        .CopyByValue()
        .Method("isValid", &EventInstance::isValid)
        .Method("getPlaybackState", [](EventInstance& i) {
          PlaybackState state = PlaybackState::STOPPED;
          i.getPlaybackState(state);
          return static_cast<int>(state);
        })
        .Method("getPaused", [](EventInstance& i) {
          bool paused = false;
          i.getPaused(paused);
          return paused;
        })
        .Method("getVolume", [](EventInstance& i) {
          float volume = 0;
          i.getVolume(volume);
          return volume;
        })
        .Method("setParameterByName", [](EventInstance& i, std::string name, float value) {
          return static_cast<int>(i.setParameterByName(name, value));
        })
        .Build();
  }
};

const JS::Registrar<EventReference> kEventReference("Engine.Audio.EventReference",
                                                    &Engine_Audio_EventReference_Wrap::GetRegisterInfo);
const JS::Registrar<EventInstance> kEventInstance("Engine.Audio.EventInstance",
                                                  &Engine_Audio_EventInstance_Wrap::GetRegisterInfo);
}  // namespace
