#include "bindings/EngineTypes.h"
#include "engine/render/Material.h"

namespace {
using Engine::Material;
using Text = std::string;

struct Engine_Material_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Material>()
        .Method("HasProperty", [](Material& m, Text name) { return m.HasProperty(name); })
        .Method("GetFloat", [](Material& m, Text name) { return m.GetFloat(name); })
        .Method("SetFloat", [](Material& m, Text name, float value) { m.SetFloat(name, value); })
        .Method("GetColor", [](Material& m, Text name) { return m.GetColor(name); })
        .Method("SetColor", [](Material& m, Text name, Engine::Color value) { m.SetColor(name, value); })
        .Method("GetVector", [](Material& m, Text name) { return m.GetVector(name); })
        .Method("SetVector", [](Material& m, Text name, Engine::Vector4 value) { m.SetVector(name, value); })
        .Method("EnableKeyword", [](Material& m, Text keyword) { m.EnableKeyword(keyword); })
        .Method("DisableKeyword", [](Material& m, Text keyword) { m.DisableKeyword(keyword); })
        .Method("IsKeywordEnabled", [](Material& m, Text keyword) { return m.IsKeywordEnabled(keyword); })
        .Property("renderQueue", &Material::renderQueue, &Material::set_renderQueue)
        .Property("enableInstancing", &Material::enableInstancing, &Material::set_enableInstancing)
        .Build();
  }
};

const JS::Registrar<Material, Engine::Object> registrar("Engine.Material", &Engine_Material_Wrap::GetRegisterInfo);
}  // namespace
