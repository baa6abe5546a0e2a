/*
 * Turns a lifted finger into a task selection or a cancellation. The every-frame step filters the
 * touch, casts the ray and hands over to SelectPiece or CancelSelect, which ask the registered
 * callbacks before they change anything. Both keep the rim light in step with the stored
 * selection, which the camera controller also reads to decide whether the turntable may restart.
 */
#include "station/StationSelector.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "station/SpaceStationManager.h"
#include "station/StationCameraController.h"
#include "station/StationPiece.h"

namespace {

const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<StationSelector>("StationSelector");
  return true;
}();

// Searches from the back, so of equal registrations the newest goes: A, B, A without A leaves A,
// B.
template <class C>
void RemoveLast(std::vector<C>& list, const C& callback) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (*it == callback) {
      // A reverse iterator's base lies one element further on, so the iterator is advanced first
      // to make the base point at the match itself.
      list.erase(std::next(it).base());
      return;
    }
}

}  // namespace

StationSelector::StationSelector() : shaderName(Engine::RenderPipelineAsset::kLitShaderName) {}

void StationSelector::Start() {
  // Looked up once; while no camera is held, SelectTask gives up before it casts a ray.
  auto* go = Engine::GameObject::Find(kStationCameraPath);
  stationCamera = go ? go->GetComponent<Engine::Camera>() : nullptr;
}

void StationSelector::SetManager(SpaceStationManager* manager) { _manager = manager; }

void StationSelector::AddSelectTaskEvent(OnSelectTask callback) { onSelectTask.push_back(std::move(callback)); }
void StationSelector::RemoveSelectTaskEvent(const OnSelectTask& callback) { RemoveLast(onSelectTask, callback); }
void StationSelector::AddCancelSelectTaskEvent(OnCancelSelectTask callback) {
  onCancelSelectTask.push_back(std::move(callback));
}
void StationSelector::RemoveCancelSelectTaskEvent(const OnCancelSelectTask& callback) {
  RemoveLast(onCancelSelectTask, callback);
}

void StationSelector::SelectTask() {
  if (Engine::Input::touchCount() != 1) return;
  auto* manager = _manager.get();
  auto* controller = manager ? manager->GetCameraController() : nullptr;
  // The lift that ends a drag stops here, so it neither selects nor cancels.
  if (controller && controller->IsRotateCamera()) return;
  const Engine::Touch touch = Engine::Input::GetTouch(0);
  if (touch.phase != Engine::TouchPhase::Ended) return;
  auto* camera = stationCamera.get();
  if (!camera) return;
  const Engine::Ray ray = camera->ScreenPointToRay(touch.position);
  Engine::RaycastHit hit;
  if (Engine::Physics::Raycast(ray, hit, Engine::Physics::Infinity, Engine::LayerMask::GetMask(kLayerName))) {
    // The search for a marker starts at the parent of the object hit. A hit without a task above
    // it falls through to the cancellation, like a miss.
    if (auto* parent = hit.transform()->parent())
      if (auto* task = parent->gameObject()->GetComponentInParent<StationTask>()) {
        SelectPiece(task);
        return;
      }
  }
  CancelSelect();
}

void StationSelector::SelectPiece(StationTask* task) {
  if (onSelectTask.empty()) return;
  // Answers are overwritten, not combined: true followed by false refuses the selection.
  bool answer = false;
  const auto callbacks = onSelectTask;  // a callback may add or remove registrations
  for (auto& callback : callbacks) answer = callback(task);
  if (!answer) return;
  if (auto* manager = _manager.get()) manager->StopRotation();
  // The old light goes off before the new one goes on, so tapping the selected task again leaves
  // it lit.
  SetRimLight(selectTask.get(), false);
  selectTask = task;
  SetRimLight(task, true);
}

void StationSelector::CancelSelect() {
  // Starts as true, so without callbacks a cancellation goes through, whereas a selection without
  // callbacks is dropped.
  bool allowed = true;
  const auto callbacks = onCancelSelectTask;
  for (auto& callback : callbacks) allowed = callback();
  if (!allowed) return;
  SetRimLight(selectTask.get(), false);
  selectTask = nullptr;
}

void StationSelector::SetRimLight(StationTask* task, bool on) {
  if (!task) return;
  for (auto* renderer : task->GetComponentsInChildren<Engine::Renderer>(false))
    for (auto& material : renderer->materials()) {
      if (!material || !material->shader() || material->shader()->name() != shaderName) continue;
      if (on) {
        material->SetFloat("_RimLightPower", 2);
        material->SetFloat("_UseRimLight", 1);
      } else {
        // Only the switch is cleared; the power keeps its value and is set again at the next
        // selection.
        material->SetFloat("_UseRimLight", 0);
      }
    }
}

void StationSelector::AddComponentToPieces() {
  for (auto* filter : GetComponentsInChildren<Engine::MeshFilter>(false))
    if (filter->sharedMesh()) filter->gameObject()->AddComponent<StationPiece>();
}
