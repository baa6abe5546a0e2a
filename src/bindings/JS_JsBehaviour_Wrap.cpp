/*
 * Exposes JsBehaviour to scripts, with Init, the module name and the four Js members as
 * properties.
 */
#include "bindings/EngineTypes.h"
#include "core/JsBehaviour.h"

struct JS_JsBehaviour_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using JS::JsBehaviour;
    return JS::ClassBuilder<JsBehaviour>()
        .Constructor(JS::New<JsBehaviour>())
        .Method("Init", &JsBehaviour::Init)
        .Property("ModuleName", &JsBehaviour::ModuleName)
        .Property("JsStart", &JsBehaviour::JsStart)
        .Property("JsUpdate", &JsBehaviour::JsUpdate)
        .Property("JsOnDestroy", &JsBehaviour::JsOnDestroy)
        .Property("JsOnApplicationPause", &JsBehaviour::JsOnApplicationPause)
        .Build();
  }
};

// The script name keeps the JS. prefix, matching its entry in OwnClasses; changing one without the
// other would make the registry check disagree.
static const JS::Registrar<JS::JsBehaviour, Engine::Behaviour> registrar("JS.JsBehaviour",
                                                                          &JS_JsBehaviour_Wrap::GetRegisterInfo);
