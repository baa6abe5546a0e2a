#include "bindings/EngineTypes.h"
#include "engine/loop/Time.h"

struct Engine_Time_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Time;
    return JS::ClassBuilder<Time>()
        .StaticProperty("deltaTime", [] { return Time::deltaTime; })
        .StaticProperty("unscaledDeltaTime", [] { return Time::unscaledDeltaTime; })
        .StaticProperty("time", [] { return Time::time; })
        .StaticProperty("unscaledTime", [] { return Time::unscaledTime; })
        .StaticProperty("realtimeSinceStartup", [] { return Time::realtimeSinceStartup(); })
        .StaticProperty("frameCount", [] { return static_cast<double>(Time::frameCount); })
        .StaticProperty("timeScale", &Time::timeScale)
        .Build();
  }
};

static const JS::Registrar<Engine::Time> registrar("Engine.Time", &Engine_Time_Wrap::GetRegisterInfo);
