#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"

struct Engine_Object_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Object;
    return JS::ClassBuilder<Object>()
        .Property("name", [](Object& o) { return o.name(); }, [](Object& o, std::string name) { o.set_name(std::move(name)); })
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Function("Destroy", [](Object* o) { Object::Destroy(o); }, [](Object* o, float delay) { Object::Destroy(o, delay); })
        .Function("DestroyImmediate", [](Object* o) { Object::DestroyImmediate(o); })
        .Function("DontDestroyOnLoad", [](Object* o) { Object::DontDestroyOnLoad(o); })
        .Function("Instantiate", [](Engine::GameObject* original) { return original ? Object::Instantiate(original) : nullptr; })
        .Build();
  }
};

static const JS::Registrar<Engine::Object> registrar("Engine.Object", &Engine_Object_Wrap::GetRegisterInfo);
