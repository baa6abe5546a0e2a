#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// The first component of the object whose script class is the named one or derives from it.
Engine::Component* ComponentOfClass(const Engine::GameObject& go, const std::string& fullName) {
  const JS::TypeInfo* wanted = JS::FindType(fullName);
  if (!wanted) return nullptr;
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    Engine::Component* c = go.GetComponentAt(i);
    const JS::TypeInfo* type = JS::FindType(std::type_index(typeid(*c)));
    if (type && type->IsA(wanted)) return c;
  }
  return nullptr;
}

}  // namespace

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
        .Method("GetComponent", [](GameObject& g, std::string type) { return ComponentOfClass(g, type); })
        .Build();
  }
};

static const JS::Registrar<Engine::GameObject, Engine::Object> registrar("Engine.GameObject",
                                                                          &Engine_GameObject_Wrap::GetRegisterInfo);
