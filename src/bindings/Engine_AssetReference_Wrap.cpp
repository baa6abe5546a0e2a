#include "bindings/CatalogTypes.h"

struct Engine_AssetReference_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::AssetReference;
    return JS::ClassBuilder<AssetReference>()
        .CopyByValue()
        .Constructor([](std::string guid) { return AssetReference(std::move(guid)); })
        .Property("AssetGUID", [](AssetReference& r) { return r.AssetGUID(); })
        .Method("RuntimeKeyIsValid", [](AssetReference& r) { return r.RuntimeKeyIsValid(); })
        .Build();
  }
};

static const JS::Registrar<Engine::AssetReference> registrar("Engine.AssetReference",
                                                             &Engine_AssetReference_Wrap::GetRegisterInfo);
