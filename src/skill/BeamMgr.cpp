#include "skill/BeamMgr.h"

#include <algorithm>

#include "engine/loop/Time.h"

BeamMgr& BeamMgr::Ins() {
  static BeamMgr ins;
  return ins;
}

std::string BeamMgr::Key(int srcId, int targetId) { return std::to_string(srcId) + "_" + std::to_string(targetId); }

void BeamMgr::Add(const std::string& key, Fx fx) {
  for (auto& [k, entry] : beamMap) {
    if (k == key) {
      entry = std::move(fx);
      return;
    }
  }
  beamMap.emplace_back(key, std::move(fx));
}

const Fx* BeamMgr::Find(const std::string& key) const {
  for (const auto& [k, entry] : beamMap)
    if (k == key) return &entry;
  return nullptr;
}

void BeamMgr::Update() {
  const float dt = Engine::Time::deltaTime;
  for (auto& [key, fx] : beamMap) {
    fx.curTime += dt;
    if (fx.time <= fx.curTime) toRemove.push_back(key);
  }
  auto keys = std::move(toRemove);
  toRemove.clear();
  for (const auto& key : keys) RemoveKey(key);
}

void BeamMgr::Remove(int srcId, int targetId) { RemoveKey(Key(srcId, targetId)); }

void BeamMgr::RemoveKey(const std::string& key) {
  auto it = std::find_if(beamMap.begin(), beamMap.end(), [&](const auto& e) { return e.first == key; });
  if (it == beamMap.end()) return;
  // Out of the registry before the line goes, so a removal that reaches back finds nothing.
  Fx fx = std::move(it->second);
  beamMap.erase(it);
  fx.Remove();
}
