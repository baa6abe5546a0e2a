#include <string>

#include "bindings/EngineTypes.h"
#include "engine/animation/Animator.h"

struct Engine_Animator_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Animator;
    return JS::ClassBuilder<Animator>()
        .Property("speed", &Animator::speed, &Animator::set_speed)
        .Property("parameterCount", &Animator::parameterCount)
        .Method("GetBool", [](Animator& a, std::string name) { return a.GetBool(name); })
        .Method("GetInteger", [](Animator& a, std::string name) { return a.GetInteger(name); })
        .Method("GetFloat", [](Animator& a, std::string name) { return a.GetFloat(name); })
        .Method("SetBool", [](Animator& a, std::string name, bool value) { a.SetBool(name, value); })
        .Method("SetInteger", [](Animator& a, std::string name, int value) { a.SetInteger(name, value); })
        .Method("SetFloat", [](Animator& a, std::string name, float value) { a.SetFloat(name, value); })
        .Method("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
        .Method("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); })
        .Method("Play", [](Animator& a, std::string state) { a.Play(state); },
                [](Animator& a, std::string state, int layer) { a.Play(state, layer); },
                [](Animator& a, std::string state, int layer, float time) { a.Play(state, layer, time); })
        .Method("CrossFade", [](Animator& a, std::string state, float duration) { a.CrossFade(state, duration); })
        .Build();
  }
};

static const JS::Registrar<Engine::Animator, Engine::Behaviour> registrar("Engine.Animator",
                                                                           &Engine_Animator_Wrap::GetRegisterInfo);
