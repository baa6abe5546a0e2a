// Scene descriptions place animators with their controller written inline:
//   { "type": "Animator", "speed": 1, "controller": { "states": [...], ... } }
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<Engine::Animator>("Animator")
      .Field("speed", [](Engine::Animator& a, const nlohmann::json& v) { a.set_speed(v.get<float>()); })
      .Field("controller", [](Engine::Animator& a, const nlohmann::json& v) {
        a.set_runtimeAnimatorController(Engine::AnimatorController::FromJson(v));
      });
  return true;
}();
}  // namespace
