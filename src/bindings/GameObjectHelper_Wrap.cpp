/*
 * Lets scripts create a GameObjectHelper by name, load and release it, and reach its gameObject.
 */
#include "helpers/GameObjectHelper.h"
#include "engine/js/Binding.h"

namespace {
struct GameObjectHelper_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // The name is required, as there is no empty constructor form. The helper is created as a
    // shared_ptr, so ownership is shared from the start.
    return JS::ClassBuilder<GameObjectHelper>()
        .Constructor([](std::string name) { return std::make_shared<GameObjectHelper>(std::move(name)); })
        .Method("Load", &GameObjectHelper::Load)
        .Method("Release", &GameObjectHelper::Release)
        .Property("gameObject", &GameObjectHelper::gameObject)
        .Property("Name", &GameObjectHelper::Name)
        .Build();
  }
};
const JS::Registrar<GameObjectHelper> kGameObjectHelper("GameObjectHelper", &GameObjectHelper_Wrap::GetRegisterInfo);
}  // namespace
