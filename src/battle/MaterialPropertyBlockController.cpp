#include "battle/MaterialPropertyBlockController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

void MaterialPropertyBlockController::PlayState(const std::string& state) {
  if (!gameObject()->activeInHierarchy()) {
    StopAllRoutines();
    return;
  }
  for (const auto& entry : aniStates) {
    if (entry.name != state) continue;
    playingClip_ = entry.ani;
    chainedClip_ = entry.next;
    StopAllRoutines();
    for (const auto& shown : entry.showWithTime) StartRoutine(Wait(shown, true));
    for (const auto& hidden : entry.hideObject) StartRoutine(Wait(hidden, false));
    return;
  }
}

Engine::Routine MaterialPropertyBlockController::Wait(TimeObject timeObject, bool ret) {
  co_await Engine::WaitForSeconds{timeObject.time};
  if (auto* go = timeObject.gameObject.get()) go->SetActive(ret);
}

void MaterialPropertyBlockController::RemapReferences(const Engine::ObjectRemap& remap) {
  for (auto& entry : aniStates) {
    for (auto& t : entry.showWithTime) t.gameObject = remap(t.gameObject);
    for (auto& t : entry.hideObject) t.gameObject = remap(t.gameObject);
  }
}

namespace {
// Descriptions give the state table by name and clips; timed objects are set by code.
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<MaterialPropertyBlockController>("MaterialPropertyBlockController")
      .Field("aniStates", [](MaterialPropertyBlockController& c, const nlohmann::json& v) {
        c.aniStates.clear();
        for (const auto& e : v)
          c.aniStates.push_back({e.at("name").get<std::string>(), e.value("ani", std::string()),
                                 e.value("next", std::string()), {}, {}});
      });
  return true;
}();
}  // namespace
