#pragma once
// A component for pooled templates in tests: it writes "object:step" for its enable and
// disable steps and the pool's messages into one shared journal.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Tessarine {
class SpawnPool;
}

class PoolProbe : public Engine::Cloneable<PoolProbe, Engine::Behaviour> {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  static std::vector<std::string> Take() {
    auto out = std::move(Journal());
    Journal().clear();
    return out;
  }
  // The pool that came with the last message.
  static inline Tessarine::SpawnPool* lastPool = nullptr;

  bool OnMessage(std::string_view message, const std::any& argument) override {
    if (message != "OnSpawned" && message != "OnDespawned") return false;
    if (auto* pool = std::any_cast<Tessarine::SpawnPool*>(&argument)) lastPool = *pool;
    Note(std::string(message));
    return true;
  }

 protected:
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }

 private:
  void Note(const std::string& step) { Journal().push_back(gameObject()->name() + ":" + step); }
};

// A template with a probe on it and on one child.
inline Engine::GameObject* MakeProbeTemplate(const std::string& name) {
  auto* go = Engine::GameObject::CreateTemplate(name);
  go->AddComponent<PoolProbe>();
  auto* child = Engine::GameObject::CreateTemplate("Tip");
  child->transform()->SetParent(go->transform(), false);
  child->AddComponent<PoolProbe>();
  return go;
}
