/*
 * Keeps the instances of one template in two queues, those out in use and those shelved for reuse.
 * Spawning takes the longest shelved instance or makes a new one, and despawning moves it back to
 * the shelf. Two routines work on the same queues over several frames: one fills the shelf in
 * advance, the other destroys shelved instances while the total is above cullAbove. The owning
 * SpawnPool supplies instantiation, destruction, the parent object and the running of routines, so
 * without it nothing new is made.
 */
#include "assets/PrefabPool.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "assets/SpawnPool.h"
#include "engine/log/Log.h"

namespace Tessarine {

namespace {

// Instances preloaded over time stay active when shelved, so they are made far from the origin and
// wait there until their first spawn.
const Engine::Vector3 kPreloadPlace{1000, 1000, 1000};

// Pads to at least three digits: 7 gives "007", 1234 stays "1234".
std::string Serial(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

void SetLayerBelow(Engine::Transform* xform, int layer) {
  xform->gameObject()->set_layer(layer);
  for (int i = 0; i < xform->childCount(); ++i) SetLayerBelow(xform->GetChild(i), layer);
}

}  // namespace

PrefabPool::PrefabPool(Engine::Transform* prefabTransform) {
  if (Engine::Ref<Engine::Transform>(prefabTransform) == nullptr)
    throw std::invalid_argument("a PrefabPool needs a template");
  prefab = prefabTransform;
  prefabGO = prefabTransform->gameObject();
  name = prefabTransform->name();
}

// The forced silence beats both switches, which keeps preloading from logging each instance.
bool PrefabPool::logMessages() const {
  if (forceLoggingSilent) return false;
  return _logMessages || (spawnPool != nullptr && spawnPool->logMessages);
}

void PrefabPool::Log(const std::string& message) const {
  if (logMessages()) Engine::Log::Info("SpawnPool " + (spawnPool ? spawnPool->poolName : std::string()) +
                                       " (" + name + "): " + message);
}

bool PrefabPool::Holds(const Instances& list, const Engine::Transform* xform) { return list.Contains(xform); }

int PrefabPool::LiveCount(const Instances& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) { return r.alive(); }));
}

Engine::Transform* PrefabPool::SpawnInstance(Engine::Vector3 pos, Engine::Quaternion rot) {
  if (limitInstances && limitFIFO && static_cast<int>(_spawned.size()) >= limitAmount) {
    // A copy, because despawning removes the queue's own entry. With limitAmount 3, three
    // instances out and an empty shelf, the oldest is shelved here and handed straight out again
    // below.
    Engine::Ref<Engine::Transform> oldest = _spawned.front();
    Log("LIMIT REACHED! FIFO=True. Calling despawning for " + (oldest ? oldest->name() : std::string("?")));
    if (oldest != nullptr) {
      DespawnInstance(oldest.get(), true, false);
      // DespawnInstance changes only this object's queues, so the owner's list of spawned
      // instances is updated separately.
      if (spawnPool != nullptr) spawnPool->_spawned.erase(oldest);
    } else {
      _spawned.pop_front();
    }
  }
  if (_despawned.empty()) return SpawnNew(pos, rot);

  Engine::Ref<Engine::Transform> inst = _despawned.front();
  // Taken off before the check, so a destroyed entry causes one exception and does not block the
  // next spawn.
  _despawned.pop_front();
  if (inst == nullptr)
    throw Engine::MissingReferenceError("Make sure you didn't delete a despawned instance directly.");
  _spawned.push_back(inst);
  Log("respawning " + inst->name());
  inst->SetPositionAndRotation(pos, rot);
  auto* go = inst->gameObject();
  // A preloaded instance is still active on the shelf. Switching it off first makes the activation
  // below a real change, as it is for other instances.
  if (go->activeSelf()) go->SetActive(false);
  go->SetActive(true);
  return inst.get();
}

Engine::Transform* PrefabPool::SpawnNew(Engine::Vector3 pos, Engine::Quaternion rot) {
  if (limitInstances && totalCount() >= limitAmount) {
    Log("LIMIT REACHED! Not creating new instances! (Returning null)");
    return nullptr;
  }
  if (spawnPool == nullptr || prefabGO == nullptr) return nullptr;
  SpawnPool& owner = *spawnPool;
  // Zero and identity stand for "not given" and become the group's own place and rotation. This
  // holds for new instances only; a reused one is placed exactly where asked.
  if (pos == Engine::Vector3::zero) pos = owner.group->position();
  if (rot == Engine::Quaternion::identity) rot = owner.group->rotation();

  auto* go = owner.InstantiatePrefab(prefabGO.get(), pos, rot);
  if (go == nullptr) return nullptr;
  go->set_name(go->name() + Serial(totalCount() + 1));
  auto* inst = go->transform();
  if (!owner.dontReparent) inst->SetParent(owner.group, true);
  // Set after the parent, since the local scale is relative to it.
  if (owner.matchPoolScale) inst->set_localScale(Engine::Vector3::one);
  if (owner.matchPoolLayer) SetLayerBelow(inst, owner.gameObject()->layer());
  _spawned.push_back(Engine::Ref<Engine::Transform>(inst));
  Log("spawning new instance " + inst->name());
  return inst;
}

bool PrefabPool::DespawnInstance(Engine::Transform* xform, bool sendEventMessage, bool stayActive) {
  // An instance that is not out is refused, so giving it back twice cannot shelve it twice.
  if (!_spawned.Contains(xform)) return false;
  Engine::Ref<Engine::Transform> inst(xform);
  _spawned.erase(inst);
  _despawned.push_back(inst);
  Log("despawning " + xform->name());
  // Sent while the object is still active, as inactive objects do not receive such messages. A
  // receiver may destroy the object, hence the check that follows.
  if (sendEventMessage) xform->gameObject()->BroadcastMessage("OnDespawned", spawnPool.get());
  if (inst != nullptr) inst->gameObject()->SetActive(stayActive);

  // The flag allows one culling routine at a time; the routine clears it when it ends.
  if (!cullingActive && cullDespawned && totalCount() > cullAbove && spawnPool != nullptr) {
    cullingActive = true;
    spawnPool->StartRoutine(CullDespawned());
  }
  return true;
}

void PrefabPool::PreloadInstances() {
  if (_preloaded) {
    Log("has already been preloaded");
    return;
  }
  _preloaded = true;
  if (prefab == nullptr) return;
  // The amount is lowered before the frames are compared with it: amount 10, limit 4 and frames 6
  // end as 4 and 4.
  if (limitInstances && preloadAmount > limitAmount) {
    Engine::Log::Warning("SpawnPool " + name + ": preloadAmount " + std::to_string(preloadAmount) +
                         " is above limitAmount " + std::to_string(limitAmount) + "; lowered to it");
    preloadAmount = limitAmount;
  }
  if (preloadTime && preloadFrames > preloadAmount) {
    Engine::Log::Warning("SpawnPool " + name + ": preloadFrames " + std::to_string(preloadFrames) +
                         " is above preloadAmount " + std::to_string(preloadAmount) + "; lowered to it");
    preloadFrames = preloadAmount;
  }
  if (preloadTime) {
    if (spawnPool != nullptr) spawnPool->StartRoutine(PreloadOverTime());
    return;
  }
  forceLoggingSilent = true;
  while (totalCount() < preloadAmount) {
    auto* inst = SpawnNew(Engine::Vector3::zero, Engine::Quaternion::identity);
    // Without this exit a refused instance would keep the loop running for ever, as the total
    // would not grow.
    if (inst == nullptr) break;
    DespawnInstance(inst, false, true);
  }
  forceLoggingSilent = false;
}

Engine::Routine PrefabPool::PreloadOverTime() {
  // Keeps this object alive while the routine is suspended, even if its owner lets go.
  auto self = shared_from_this();
  co_await Engine::WaitForSeconds{preloadDelay};
  // Counted after the delay, so instances spawned meanwhile reduce the work. An amount of 5 over 2
  // frames gives batches of 2 and 3, the last taking the remainder.
  const int amount = preloadAmount - totalCount();
  if (amount < 1) co_return;
  const int frames = std::max(preloadFrames, 1);
  const int perBatch = amount / frames;
  const int remainder = amount % frames;
  forceLoggingSilent = true;
  for (int batch = 0; batch < frames; ++batch) {
    const int count = perBatch + (batch == frames - 1 ? remainder : 0);
    for (int i = 0; i < count; ++i) {
      // Held as a reference so that destruction during the frame's wait is noticed; the dead entry
      // is then erased instead of shelved.
      Engine::Ref<Engine::Transform> inst = SpawnNew(kPreloadPlace, Engine::Quaternion::identity);
      if (inst != nullptr) {
        co_await Engine::NextFrame{};
        if (inst != nullptr)
          DespawnInstance(inst.get(), false, true);
        else
          _spawned.erase(inst);
      }
      co_await Engine::NextFrame{};
    }
    if (totalCount() > preloadAmount) break;
  }
  forceLoggingSilent = false;
}

Engine::Routine PrefabPool::CullDespawned() {
  auto self = shared_from_this();
  co_await Engine::WaitForSeconds{static_cast<float>(cullDelay)};
  while (totalCount() > cullAbove) {
    for (int attempt = 0; attempt < cullMaxPerPass; ++attempt) {
      if (totalCount() <= cullAbove) break;
      // With nothing shelved the pass ends without culling, and the routine waits another delay
      // for instances to come back. For example, a total of 60 with cullAbove 50 and 5 per pass
      // needs two full passes.
      if (_despawned.empty()) {
        if (logMessages()) break;
        continue;
      }
      Engine::Ref<Engine::Transform> inst = _despawned.front();
      _despawned.pop_front();
      Log("culling " + (inst ? inst->name() : std::string("?")));
      if (inst != nullptr && spawnPool != nullptr) spawnPool->DestroyInstance(inst->gameObject());
    }
    co_await Engine::WaitForSeconds{static_cast<float>(cullDelay)};
  }
  cullingActive = false;
  co_await Engine::NextFrame{};
}

void PrefabPool::SelfDestruct() {
  Log("cleaning up");
  // The queues are moved out first, so that code run by the destruction cannot change a list being
  // walked. The template is only let go, not destroyed.
  auto despawned = std::move(_despawned);
  auto spawned = std::move(_spawned);
  _despawned.clear();
  _spawned.clear();
  for (auto* list : {&despawned, &spawned})
    for (auto& inst : *list)
      if (inst != nullptr) {
        if (spawnPool != nullptr)
          spawnPool->DestroyInstance(inst->gameObject());
        else
          Engine::Object::Destroy(inst->gameObject());
      }
  prefab.reset();
  prefabGO.reset();
  spawnPool.reset();
}

}  // namespace Tessarine
