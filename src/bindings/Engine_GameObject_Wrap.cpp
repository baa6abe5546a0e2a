#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

struct Engine_GameObject_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::GameObject;
    return JS::ClassBuilder<GameObject>()
        .Constructor([] { return GameObject::Create(); }, [](std::string name) { return GameObject::Create(std::move(name)); })
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Property("transform", &GameObject::transform)
        .Property("layer", &GameObject::layer, &GameObject::set_layer)
        .Property("tag", [](GameObject& g) { return g.tag(); }, [](GameObject& g, std::string tag) { g.set_tag(std::move(tag)); })
        .Function("Find", [](std::string name) { return GameObject::Find(name); })
        .Build();
  }
};

static const JS::Registrar<Engine::GameObject, Engine::Object> registrar("Engine.GameObject",
                                                                          &Engine_GameObject_Wrap::GetRegisterInfo);
