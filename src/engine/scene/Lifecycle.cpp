/*
 * Moves components through their steps and keeps the list of enabled ones that the frame steps run
 * over. Refresh compares the object's activity and the enabled flag with LifeState and invokes the
 * steps that close the gap, while RunFrameStep walks the list. BeginDestroy must come before
 * FinishDestroy for a component. LifeState is updated before the matching step is invoked, because
 * a step may call back into this code and must find the new state.
 */
#include "engine/scene/Lifecycle.h"

#include <exception>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ObjectStore.h"

namespace Engine {
namespace {
// For a listed component, entries[frameSlot] points back to it, and holes counts the null entries.
// Enlist, Delist, Compact and Clear keep these in step.
struct FrameList {
  std::vector<Component*> entries;  // nullptr where a component left
  std::size_t holes = 0;
  int passes = 0;  // steps running over the list: no compaction meanwhile
  int scopes = 0;
};
FrameList& L() {
  // Never destroyed: objects alive at exit must not outlive the engine state they use.
  static FrameList& instance = *new FrameList;
  return instance;
}

const char* StepName(LifecycleStep step) {
  switch (step) {
    case LifecycleStep::Awake: return "Awake";
    case LifecycleStep::OnEnable: return "OnEnable";
    case LifecycleStep::Start: return "Start";
    case LifecycleStep::Update: return "Update";
    case LifecycleStep::LateUpdate: return "LateUpdate";
    case LifecycleStep::OnDisable: return "OnDisable";
    case LifecycleStep::OnDestroy: return "OnDestroy";
    case LifecycleStep::ApplicationPause: return "OnApplicationPause";
    case LifecycleStep::ApplicationResume: return "OnApplicationPause";
    case LifecycleStep::ApplicationQuit: return "OnApplicationQuit";
  }
  return "?";
}
}  // namespace

Lifecycle::Scope::Scope() { ++L().scopes; }

Lifecycle::Scope::~Scope() {
  // Scopes nest: SetActive called from an Awake inside AddComponent takes the count from 1 to 2
  // and back, and only the drop to 0 flushes.
  if (--L().scopes == 0) ObjectStore::FlushGraveyard();
}

void Lifecycle::Invoke(Component& c, LifecycleStep step) {
  try {
    switch (step) {
      case LifecycleStep::Awake: c.Awake(); break;
      case LifecycleStep::OnEnable: c.OnEnable(); break;
      case LifecycleStep::Start: c.Start(); break;
      case LifecycleStep::Update: c.Update(); break;
      case LifecycleStep::LateUpdate: c.LateUpdate(); break;
      case LifecycleStep::OnDisable: c.OnDisable(); break;
      case LifecycleStep::OnDestroy: c.OnDestroy(); break;
      case LifecycleStep::ApplicationPause: c.OnApplicationPause(true); break;
      case LifecycleStep::ApplicationResume: c.OnApplicationPause(false); break;
      case LifecycleStep::ApplicationQuit: c.OnApplicationQuit(); break;
    }
  } catch (const std::exception& e) {
    Log::Exception(std::string(StepName(step)) + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string(StepName(step)) + ": unknown exception");
  }
}

void Lifecycle::Enlist(Component& c) {
  auto& l = L();
  c.life_.frameSlot = static_cast<int>(l.entries.size());
  l.entries.push_back(&c);
}

void Lifecycle::Delist(Component& c) {
  auto& l = L();
  if (c.life_.frameSlot < 0) return;
  // Nulling the entry leaves the other indices as they are, so neither a running pass nor another
  // component's frameSlot is disturbed.
  l.entries[static_cast<std::size_t>(c.life_.frameSlot)] = nullptr;
  c.life_.frameSlot = -1;
  ++l.holes;
  Compact();
}

void Lifecycle::Compact() {
  auto& l = L();
  // Compaction waits for more than 64 holes that also fill more than half the list: 65 holes in
  // 129 entries qualify, 65 in 130 do not. Erasing keeps the order of enabling but moves entries,
  // so each frameSlot is written anew.
  if (l.passes > 0 || l.holes <= 64 || l.holes * 2 <= l.entries.size()) return;
  std::erase(l.entries, nullptr);
  for (std::size_t i = 0; i < l.entries.size(); ++i) l.entries[i]->life_.frameSlot = static_cast<int>(i);
  l.holes = 0;
}

void Lifecycle::Refresh(GameObject& root) {
  // Steps can reshape the tree, so the objects are collected before any step runs. Inactive ones
  // are included because they may still owe an OnDisable.
  std::vector<Ref<GameObject>> objects;
  root.VisitSubtree(true, [&](const GameObject& go) {
    objects.emplace_back(const_cast<GameObject*>(&go));
    return true;
  });
  std::vector<Ref<Component>> components;
  for (auto& ref : objects) {
    GameObject* go = ref.get();
    if (!go) continue;
    components.clear();
    for (auto& c : go->components_) components.emplace_back(c.get());
    for (auto& cref : components)
      if (Component* c = cref.get()) Refresh(*c);
  }
}

void Lifecycle::Refresh(Component& c) {
  if (c.life_.destroying) return;
  Ref<Component> self(&c);
  auto objectActive = [&] {
    GameObject* go = c.gameObject_;
    return go && !go->destroying_ && go->activeInHierarchy();
  };
  if (!c.takesPartInFrames()) {
    if (!objectActive()) RoutineScheduler::StopAll(c);
    return;
  }
  if (objectActive() && !c.life_.awoken) {
    // Set before the call so that a Refresh caused from within Awake does not run Awake a second
    // time.
    c.life_.awoken = true;
    Invoke(c, LifecycleStep::Awake);
    if (!self || c.life_.destroying) return;
  }
  // Asked again because Awake may have deactivated the object or disabled the component, in which
  // case OnEnable must not follow.
  const bool active = objectActive();
  const bool want = active && c.enabled_;
  if (want && !c.life_.enabledInWorld) {
    c.life_.enabledInWorld = true;
    Enlist(c);
    Invoke(c, LifecycleStep::OnEnable);
  } else if (!want && c.life_.enabledInWorld) {
    c.life_.enabledInWorld = false;
    Delist(c);
    Invoke(c, LifecycleStep::OnDisable);
  }
  // Depends on the object's activity, not on `want`: a component merely disabled on an active
  // object keeps its routines here.
  if (self && !active) RoutineScheduler::StopAll(c);
}

void Lifecycle::RunFrameStep(LifecycleStep step) {
  auto& l = L();
  // A non-zero count holds off Compact, which would shift entries under the loop index and make it
  // skip components.
  ++l.passes;
  // Components enabled while the step runs are appended past `count` and wait for the next
  // frame; ones that leave are nulled out in place.
  const std::size_t count = l.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = l.entries[i];
    if (!c) continue;
    // A component enabled after this frame's Start pass is not yet started, so Update and
    // LateUpdate pass it over until the next Start pass. `started` survives disabling, so enabling
    // again brings no second Start.
    if (step == LifecycleStep::Start) {
      if (c->life_.started) continue;
      c->life_.started = true;
    } else if (!c->life_.started) {
      continue;
    }
    Invoke(*c, step);
  }
  --l.passes;
  Compact();
}

void Lifecycle::RunStart() { RunFrameStep(LifecycleStep::Start); }
void Lifecycle::RunUpdate() { RunFrameStep(LifecycleStep::Update); }
void Lifecycle::RunLateUpdate() { RunFrameStep(LifecycleStep::LateUpdate); }

void Lifecycle::SendApplicationPause(bool paused) {
  Scope scope;
  for (Component* c : Object::FindObjectsOfType<Component>())
    if (c->takesPartInFrames() && c->life_.awoken && c->handle().alive())
      Invoke(*c, paused ? LifecycleStep::ApplicationPause : LifecycleStep::ApplicationResume);
}

void Lifecycle::SendApplicationQuit() {
  Scope scope;
  std::vector<Ref<Component>> all;
  for (Component* c : Object::FindObjectsOfType<Component>())
    if (c->takesPartInFrames() && c->life_.awoken) all.emplace_back(c);
  for (auto& ref : all)
    if (Component* c = ref.get()) Invoke(*c, LifecycleStep::ApplicationQuit);
}

void Lifecycle::BeginDestroy(Component& c) {
  if (c.life_.destroying) return;
  // Set first so that a Refresh triggered from OnDisable returns at once and cannot enable the
  // component again.
  c.life_.destroying = true;
  if (c.life_.enabledInWorld) {
    c.life_.enabledInWorld = false;
    Delist(c);
    Invoke(c, LifecycleStep::OnDisable);
  }
  RoutineScheduler::StopAll(c);
}

void Lifecycle::FinishDestroy(Component& c) {
  if (c.life_.awoken) {
    c.life_.awoken = false;
    Invoke(c, LifecycleStep::OnDestroy);
  }
  // Stops routines once more, since OnDestroy itself may have started some after BeginDestroy
  // stopped the earlier ones.
  RoutineScheduler::StopAll(c);
}

std::size_t Lifecycle::EnabledCount() { return L().entries.size() - L().holes; }

void Lifecycle::Clear() {
  auto& l = L();
  // Resetting the slots makes a later Delist return early instead of nulling an entry that belongs
  // to another component.
  for (Component* c : l.entries)
    if (c) c->life_.frameSlot = -1;
  l.entries.clear();
  l.holes = 0;
}

}  // namespace Engine
