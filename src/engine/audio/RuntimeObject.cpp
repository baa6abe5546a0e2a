/*
 * Looks up the live RuntimeObject or builds one on a new object kept across scene loads.
 */
#include "engine/audio/RuntimeObject.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Engine::Audio {

RuntimeObject* RuntimeObject::Ensure() {
  if (auto* existing = Object::FindObjectOfType<RuntimeObject>(true)) return existing;
  auto* go = GameObject::Create(kObjectName);
  auto* runtime = go->AddComponent<RuntimeObject>();
  Object::DontDestroyOnLoad(go);
  return runtime;
}

// Runs during static initialisation; the variable exists only to trigger the registration.
static const bool registered = [] {
  ComponentRegistry::Register<RuntimeObject>("StudioRuntime");
  return true;
}();

}  // namespace Engine::Audio
