// Tweens cross to scripts as handles that can be handed back (Tools.KillTween).
#include "bindings/EngineTypes.h"
#include "engine/tween/Tween.h"

struct Engine_Tween_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Tween;
    return JS::ClassBuilder<Tween>().Method("IsActive", &Tween::IsActive).Method("IsPlaying", &Tween::IsPlaying).Build();
  }
};

static const JS::Registrar<Engine::Tween> registrar("Engine.Tween", &Engine_Tween_Wrap::GetRegisterInfo);
