/*
 * Turns lifted touches into pooled interface markers. Update calls Play for each ended touch; Play
 * takes a marker from the pool, puts it under the interface root and starts its transition, whose
 * end hides the marker and pushes it back. A marker in the pool stays a hidden child of the root.
 */
#include "render/ClickEffectManager.h"

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<ClickEffectManager>("ClickEffectManager");
  return true;
}();
}  // namespace

std::shared_ptr<Engine::UI::UIComponent> ClickEffectObjectPool::Pop() {
  if (!pool.empty()) {
    auto marker = pool.top();
    pool.pop();
    return marker;
  }
  // A null result makes Play skip the marker, so touches show nothing until the package is loaded.
  if (!Engine::UI::UIPackage::HasPackage(kPackage)) return nullptr;
  return std::dynamic_pointer_cast<Engine::UI::UIComponent>(Engine::UI::UIPackage::CreateObject(kPackage, kItem));
}

void ClickEffectObjectPool::Push(std::shared_ptr<Engine::UI::UIComponent> marker) { pool.push(std::move(marker)); }

void ClickEffectManager::Update() {
  if (!objectPool || Engine::Input::touchCount() <= 0) return;
  for (const Engine::Touch& touch : Engine::Input::touches())
    if (touch.phase == Engine::TouchPhase::Ended) Play();
}

void ClickEffectManager::Play() {
  auto& root = Engine::UI::UIRoot::Ins();
  if (root.isDisposed()) return;
  auto marker = objectPool->Pop();
  if (!marker || marker->isDisposed()) return;
  root.AddChild(marker);
  marker->visible = true;
  marker->SetScale(kMarkerScale, kMarkerScale);
  marker->touchable = false;
  // The pointer in the stage's space: Y grows downward there.
  const Engine::Vector3 pointer = Engine::Input::mousePosition();
  // Flips y: on a screen 1920 high, pointer y 1900 becomes 20.
  const Engine::Vector2 local =
      root.GlobalToLocal(Engine::Vector2(pointer.x, static_cast<float>(Engine::Screen::height()) - pointer.y));
  marker->SetXY(local.x, local.y);
  // Held weakly, so a transition that outlives the manager does not keep the pool alive; its
  // marker is then just hidden.
  std::weak_ptr<ClickEffectObjectPool> pool = objectPool;
  auto done = [marker, pool] {
    marker->visible = false;
    if (auto p = pool.lock()) p->Push(marker);
  };
  if (auto* t0 = marker->GetTransition("t0")) t0->Play(done);
  else done();  // a marker without its transition goes straight back
}
