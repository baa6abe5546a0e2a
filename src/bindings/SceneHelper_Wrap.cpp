#include "bindings/CatalogTypes.h"
#include "helpers/SceneHelper.h"

namespace {
struct SceneHelper_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<SceneHelper>()
        .Constructor([](std::string name) { return std::make_shared<SceneHelper>(std::move(name)); })
        .Method("Load", &SceneHelper::Load)
        .Method("ActivateAsync", &SceneHelper::ActivateAsync)
        .Method("Release", &SceneHelper::Release)
        .Property("Name", &SceneHelper::Name)
        .Property("isLoading", &SceneHelper::isLoading)
        .Build();
  }
};
const JS::Registrar<SceneHelper> kSceneHelper("SceneHelper", &SceneHelper_Wrap::GetRegisterInfo);
}  // namespace
