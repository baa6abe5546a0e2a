#pragma once
// The instances of one template inside a spawn pool: the ones handed out ("spawned") and the
// ones waiting for reuse ("despawned"), oldest first, with the pool's preloading, limit and
// culling settings. Every instance is in exactly one of the two lists.
//
// Held by shared pointer: the preloading and culling routines, which run on the spawn pool's
// component, keep their record alive even when the record leaves its spawn pool meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "assets/InstanceList.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Tessarine {

class SpawnPool;

class PrefabPool : public std::enable_shared_from_this<PrefabPool> {
 public:
  using Instances = InstanceList;

  // A record for the template with the initial settings below; throws std::invalid_argument
  // without a template.
  explicit PrefabPool(Engine::Transform* prefab);

  Engine::Ref<Engine::Transform> prefab;
  Engine::Ref<Engine::GameObject> prefabGO;
  std::string name;
  int preloadAmount = 1;
  bool preloadTime = false;
  int preloadFrames = 2;
  float preloadDelay = 0;
  bool limitInstances = false;
  int limitAmount = 100;
  bool limitFIFO = false;
  bool cullDespawned = false;
  int cullAbove = 50;
  int cullDelay = 60;
  int cullMaxPerPass = 5;
  bool _logMessages = false;
  bool forceLoggingSilent = false;
  Engine::Ref<SpawnPool> spawnPool;
  bool cullingActive = false;
  Instances _spawned;
  Instances _despawned;
  bool _preloaded = false;

  bool preloaded() const { return _preloaded; }
  int totalCount() const { return static_cast<int>(_spawned.size() + _despawned.size()); }
  bool logMessages() const;

  // An instance at the place: the oldest waiting one (deactivated when active, then
  // activated), else a new one; nullptr at the limit. Throws Engine::MissingReferenceError
  // when the waiting instance was destroyed from outside.
  Engine::Transform* SpawnInstance(Engine::Vector3 pos, Engine::Quaternion rot);
  // A new instance, counted as spawned; nullptr at the limit. The origin and the identity
  // stand for the pool object's own place.
  Engine::Transform* SpawnNew(Engine::Vector3 pos, Engine::Quaternion rot);
  // Moves a spawned instance to the waiting ones; false when it was not spawned here.
  bool DespawnInstance(Engine::Transform* xform, bool sendEventMessage = true, bool stayActive = false);
  // Makes instances ahead of use, at once or over frames; runs once per record.
  void PreloadInstances();
  // Destroys every live instance, empties both lists and lets go of template and owner.
  void SelfDestruct();

  static bool Holds(const Instances& list, const Engine::Transform* xform);
  static int LiveCount(const Instances& list);

 private:
  void Log(const std::string& message) const;
  Engine::Routine PreloadOverTime();
  Engine::Routine CullDespawned();
};

}  // namespace Tessarine
