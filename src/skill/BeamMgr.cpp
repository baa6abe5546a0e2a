/*
 * Holds the lines as key and entry pairs in a vector that each lookup walks from the front. A beam
 * asks ResetSrcToTarget first and calls Add only when that returns false. Both set an entry's
 * curTime back to 0, while Update raises it until the entry's lifetime is reached. Expired or
 * unwanted lines leave through RemoveKey, which erases from the vector, so no walk may go on after
 * it.
 */
#include "skill/BeamMgr.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "skill/TargetWithID.h"
#include "skill/TransformUtility.h"

using Vorn::Skill::TargetWithID;

BeamMgr& BeamMgr::Ins() {
  static BeamMgr ins;
  return ins;
}

// The order of the ids counts: 12 and 40 give "12_40", 40 and 12 give "40_12".
std::string BeamMgr::Key(int srcId, int targetId) { return std::to_string(srcId) + "_" + std::to_string(targetId); }

Fx* BeamMgr::FindEntry(const std::string& key) {
  for (auto& [k, entry] : beamMap)
    if (k == key) return &entry;
  return nullptr;
}

const Fx* BeamMgr::Find(const std::string& key) const { return const_cast<BeamMgr*>(this)->FindEntry(key); }

void BeamMgr::Add(const std::string& key, Fx fx) {
  if (Fx* entry = FindEntry(key)) {
    *entry = std::move(fx);
    return;
  }
  beamMap.emplace_back(key, std::move(fx));
}

FxBeam* BeamMgr::Add(const TargetWithID& src, const TargetWithID& target, Engine::GameObject* prefab, int layer,
                     float time) {
  const std::string key = Key(src.id, target.id);
  Fx* entry = FindEntry(key);
  // A shot back from 40 to 12 finds the line "12_40" here and refreshes it, leaving its direction
  // and lifetime as they were.
  if (entry == nullptr) entry = FindEntry(Key(target.id, src.id));
  if (entry != nullptr) {
    entry->curTime = 0;
    return entry->fxBeam.get();
  }
  Engine::GameObject* go = TransformUtility::Load(prefab, Engine::Vector3::zero, Engine::Quaternion::identity);
  if (go == nullptr) return nullptr;
  TransformUtility::SetLayer(go, layer);
  auto* line = go->GetComponent<FxBeam>();
  if (line == nullptr) return nullptr;
  line->fixY = target.FixY;
  line->srcFixY = src.FixY;
  line->set_Src(src.target.get());
  line->set_Target(target.target.get());
  line->srcID = src.id;
  line->targetID = target.id;
  Fx fx;
  fx.fxBeam = line;
  fx.time = time;
  fx.srcId = src.id;
  fx.targetId = target.id;
  beamMap.emplace_back(key, std::move(fx));
  return line;
}

bool BeamMgr::ResetSrcToTarget(const TargetWithID& src, const TargetWithID& target, float fixY, float crude,
                               FxBeam*& fxBeam) {
  const bool hasSource = src.target.get() != nullptr;
  for (auto& [key, entry] : beamMap) {
    if (entry.srcId == src.id && entry.targetId == target.id) {
      FxBeam* line = entry.fxBeam.get();
      entry.curTime = 0;
      if (line != nullptr) line->AddCrude(crude);
      fxBeam = line;
      return true;
    }
    // With no live source only an exact match of both ids counts, since there is no object to
    // compare.
    if (!hasSource) continue;
    FxBeam* line = entry.fxBeam.get();
    // Same source: the references name the same live object (a cleared source names none).
    if (line == nullptr || !(line->SrcRef() == src.target)) continue;
    entry.curTime = 0;
    // The entry and its line carry the same ids, so both change together, and the key follows
    // below.
    entry.srcId = line->srcID = src.id;
    entry.targetId = line->targetID = target.id;
    line->fixY = fixY;
    line->set_Target(target.target.get());
    line->ResetCrude();
    fxBeam = line;
    // Re-keyed after the walk. When the new pair already has a line further on, that line
    // goes and the bent one takes its key, so every key stays once in the registry.
    Fx bent = std::move(entry);
    // A copy, because key refers into the element that the erase destroys or overwrites.
    const std::string oldKey = key;
    const std::string newKey = Key(src.id, target.id);
    beamMap.erase(std::find_if(beamMap.begin(), beamMap.end(), [&](const auto& e) { return e.first == oldKey; }));
    RemoveKey(newKey);
    beamMap.emplace_back(newKey, std::move(bent));
    // The erase and the append have invalidated the loop's iterators, so the walk must end here.
    return true;
  }
  return false;
}

void BeamMgr::Update() {
  const float dt = Engine::Time::deltaTime;
  for (auto& [key, fx] : beamMap) {
    fx.curTime += dt;
    // Keys are only collected here; removing at once would erase from the vector being walked.
    if (fx.time <= fx.curTime) toRemove.push_back(key);
  }
  auto keys = std::move(toRemove);
  toRemove.clear();
  for (const auto& key : keys) RemoveKey(key);
}

void BeamMgr::Remove(int srcId, int targetId) { RemoveKey(Key(srcId, targetId)); }

void BeamMgr::RemoveByGameObject(Engine::GameObject* go) {
  if (go == nullptr) return;
  for (const auto& [key, fx] : beamMap) {
    const FxBeam* line = fx.fxBeam.get();
    if (line != nullptr && line->gameObject() == go) {
      // The key is copied because its entry is erased during the call.
      RemoveKey(std::string(key));
      return;
    }
  }
}

void BeamMgr::RemoveKey(const std::string& key) {
  auto it = std::find_if(beamMap.begin(), beamMap.end(), [&](const auto& e) { return e.first == key; });
  // An unknown key is ignored, so a key collected by Update may already be gone when its turn
  // comes.
  if (it == beamMap.end()) return;
  // Out of the registry before the line goes, so a removal that reaches back finds nothing.
  Fx fx = std::move(it->second);
  beamMap.erase(it);
  fx.Remove();
}
