#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "engine/render/AssetBundle.h"

namespace {
using Engine::AssetBundle;
using Engine::AssetBundleCreateRequest;

struct Engine_AssetBundle_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<AssetBundle>()
        .Property("name", [](AssetBundle& b) { return b.name(); })
        .Method("GetAllAssetNames", [](AssetBundle& b) { return b.GetAllAssetNames(); })
        .Method("Contains", &AssetBundle::Contains)
        .Method("Unload", &AssetBundle::Unload)
        .Build();
  }
};

struct Engine_AssetBundleCreateRequest_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<AssetBundleCreateRequest>()
        .Property("isDone", &AssetBundleCreateRequest::isDone)
        .Property("progress", &AssetBundleCreateRequest::progress)
        .Property("assetBundle", [](AssetBundleCreateRequest& r) { return r.assetBundle(); })
        .Build();
  }
};

const JS::Registrar<AssetBundle> kBundle("Engine.AssetBundle", &Engine_AssetBundle_Wrap::GetRegisterInfo);
const JS::Registrar<AssetBundleCreateRequest> kRequest("Engine.AssetBundleCreateRequest",
                                                       &Engine_AssetBundleCreateRequest_Wrap::GetRegisterInfo);
}  // namespace
