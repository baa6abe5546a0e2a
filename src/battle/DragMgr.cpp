/*
 * Turns the frame's touch or mouse signals into picks, drags and drops of towers. Update polls the
 * signals and drives one gesture: Press picks a cell, Drag moves the ghost, and MoveEnd,
 * SecondClick or MouseUp closes the release. Cast leaves its results in orlixRay and hit, and
 * GetHex reads that last hit, so a cast has to come before it. mMouseDown can outlast a release:
 * together with selectTower it means a tower is still picked and the next press is a second tap.
 * startMove stays true until the ghost pops, which is how a release tells a tap from a drag.
 */
#include "battle/DragMgr.h"

#include <string>

#include "battle/BattleHooks.h"
#include "battle/MapHexColorChang.h"
#include "battle/TowerProxy.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Stage.h"
#include "foundation/Debuger.h"

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;

namespace {

constexpr float kRayLength = 2000;

const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<DragMgr>("DragMgr");
  return true;
}();

// With two or more fingers down the count test fails, so no down, move or end signal is raised at
// all.
bool OneTouchIn(std::initializer_list<TouchPhase> phases) {
  if (Input::touchCount() != 1) return false;
  const TouchPhase phase = Input::GetTouch(0).phase;
  for (TouchPhase p : phases)
    if (p == phase) return true;
  return false;
}

// Height is left out so that a raised cell is not further away: (1, 5, 1) and (1, 0, 2) are 1
// apart.
float DistanceOnPanel(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

bool HoldsTower(const Engine::Transform* node) { return node->GetComponentInChildren<TowerProxy>() != nullptr; }

}  // namespace

DragMgr::DragMgr() : IsUseMouse(BattleHooks::useMouse) {}

// Only the input source is carried over. The copy starts idle, without callbacks, camera or cells,
// and needs its own Init.
DragMgr::DragMgr(const DragMgr& other) : Cloneable(other), IsUseMouse(other.IsUseMouse) {}

void DragMgr::Awake() {
  layer = Engine::LayerMask::GetMask("Map");
  hexLayer = Engine::LayerMask::GetMask("Hex");
}

// A second call replaces the earlier cells. A component of another type becomes an empty entry,
// which GetHex skips.
void DragMgr::Init(Engine::Camera* camera, const std::vector<Engine::Component*>& components) {
  mCam = camera;
  hexs.emplace();
  for (auto* c : components) hexs->emplace_back(dynamic_cast<MapHexColorChang*>(c));
}

bool DragMgr::TouchDown() const {
  return IsUseMouse ? Input::GetMouseButtonDown(0) : OneTouchIn({TouchPhase::Began});
}

// The mouse counts as moving for as long as the button is held, the frame of the press included; a
// touch only in frames where it moved.
bool DragMgr::TouchMove() const { return IsUseMouse ? Input::GetMouseButton(0) : OneTouchIn({TouchPhase::Moved}); }

bool DragMgr::TouchEnd() const {
  // A touch cancelled by the system closes the gesture just like a lifted finger.
  return IsUseMouse ? Input::GetMouseButtonUp(0) : OneTouchIn({TouchPhase::Ended, TouchPhase::Canceled});
}

Vector3 DragMgr::TouchPosition() const {
  if (IsUseMouse) return Input::mousePosition();
  if (Input::touchCount() == 0) return Vector3::zero;
  const auto p = Input::GetTouch(0).position;
  return {p.x, p.y, 0};
}

bool DragMgr::CanMove() const { return !Engine::UI::Stage::isTouchOnUI(); }

bool DragMgr::Cast(int layerMask) {
  orlixRay = mCam->ScreenPointToRay(TouchPosition());
  return Engine::Physics::Raycast(orlixRay, hit, kRayLength, layerMask);
}

MapHexColorChang* DragMgr::GetHex(bool ret) {
  Engine::Transform* struck = hit.transform();
  if (auto* cell = struck ? struck->GetComponent<MapHexColorChang>() : nullptr) {
    // An own-side check: a struck cell that is not in the list is reported as an enemy cell, but
    // only while a press is held, and is never returned.
    if (hexs && std::find(hexs->begin(), hexs->end(), Engine::Ref<MapHexColorChang>(cell)) == hexs->end()) {
      if (mMouseDown && onTouchEnemy) onTouchEnemy(cell->Index);
      return nullptr;
    }
    Engine::Transform* node = cell->TowerNode();
    if (!node || HoldsTower(node)) return cell;
  }
  if (!hexs) return nullptr;
  MapHexColorChang* nearest = nullptr;
  float best = 1000;
  for (const auto& ref : *hexs) {
    MapHexColorChang* c = ref.get();
    if (!c) continue;
    Engine::Transform* node = c->TowerNode();
    // Markers that MapHexColorChang::Show hangs on the node count as children too, so a marked
    // cell without a tower can be found when ret is false.
    if (!node || node->childCount() == 0 || c->State() == HexState::Disable) continue;
    if (ret && !HoldsTower(node)) continue;
    const float d = DistanceOnPanel(c->transform()->position(), hit.point);
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  // With candidates 0.9 and 1.1 away the first wins; a single one at 1.5 is beyond Distance and
  // gives null.
  return nearest && best <= Distance ? nearest : nullptr;
}

void DragMgr::Update() {
  if (!mCam) return;
  const bool down = TouchDown(), move = TouchMove(), end = TouchEnd();

  // A tap on a tower cell leaves this mode on, and the answer of onDragStart is not used; a tap
  // that finds none reports −1 and ends the mode.
  if (down && isSelectTechTarget) {
    if (!CanMove()) return;
    if (Cast(Engine::Physics::DefaultRaycastLayers))
      if (auto* cell = GetHex(true)) {
        if (onDragStart) onDragStart(cell->Index);
        return;
      }
    if (onDragEnd) onDragEnd(-1);
    isSelectTechTarget = false;
    return;
  }

  if (down) {
    if (!mMouseDown) {
      if (!Press()) return;
    } else {
      // A tower is still picked from the earlier tap. The start point is reset, so a second press
      // on that same tower can still turn into a drag.
      mSecondClick = true;
      moveDis = 0;
      mMousePosition = Vector3::zero;
      mDownIndex = -1;
      if (Cast(Engine::Physics::DefaultRaycastLayers))
        if (auto* cell = GetHex(false)) mDownIndex = cell->Index;
    }
  }
  // Only a press that began on the picked cell may drag; a second tap elsewhere just waits for its
  // release.
  if (move && mMouseDown && selectTower && selectTower->Index == mDownIndex) Drag();

  if (end) {
    // Cells compare themselves with CurSelected in their own Update, so clearing it makes the
    // hovered cell take its try-merge marker away.
    CurSelected = nullptr;
    if (mMouseDown && !startMove) {
      // Refreshes orlixRay at the release point, since MoveEnd casts along it again.
      Cast(Engine::Physics::DefaultRaycastLayers);
      MoveEnd();
    } else if (mSecondClick) {
      Cast(Engine::Physics::DefaultRaycastLayers);
      SecondClick();
    } else {
      MouseUp();
    }
    mDownIndex = -1;
  }
}

bool DragMgr::Press() {
  mSecondClick = false;
  // Set before GetHex runs, because GetHex reports enemy cells only while mMouseDown is true.
  mMouseDown = CanMove();
  startMove = true;
  mDownIndex = -1;
  moveDis = 0;
  mMousePosition = Vector3::zero;
  selectTower = nullptr;
  if (!mMouseDown || !Cast(Engine::Physics::DefaultRaycastLayers)) return true;
  MapHexColorChang* cell = GetHex(true);
  if (!cell) {
    if (onCheckMonster) onCheckMonster(orlixRay);
    mMouseDown = false;
    return true;
  }
  mMouseDown = onDragStart ? onDragStart(cell->Index) : true;
  if (!mMouseDown) return true;
  selectTower = cell;
  mDownIndex = cell->Index;
  TowerProxy* tower = getTowerByIndex ? getTowerByIndex(cell->Index) : nullptr;
  if (!tower) {
    // onDragStart may already have accepted this cell, so the cancel answers it with
    // onDragEnd(−1).
    CancelPick(cell->Index);
    mDownIndex = -1;
    return false;
  }
  BattleHooks::Vibrate(1);
  return true;
}

void DragMgr::CancelPick(int index) {
  Debuger::LogError("找不到位置里有塔 " + std::to_string(index));
  mMouseDown = false;
  mSecondClick = false;
  if (onDragEnd) onDragEnd(-1);
  selectTower = nullptr;
}

void DragMgr::Drag() {
  if (!Cast(layer)) return;
  const Vector3 p = hit.point;
  // Zero means no start point yet. The first move stores it and later ones measure the straight
  // distance from it, not the path: from (1, 0, 1) to (1.6, 0, 1.8) is 1.
  if (mMousePosition != Vector3::zero)
    moveDis = Vector3::Distance(mMousePosition, p);
  else
    mMousePosition = p;
  if (!towerProxy && moveDis > 0) {
    TowerProxy* tower = getTowerByIndex ? getTowerByIndex(selectTower->Index) : nullptr;
    if (!tower) {
      // The callback above may have cleared selectTower, for instance through CancelDrag, so it is
      // tested again.
      CancelPick(selectTower ? selectTower->Index : -1);
      mDownIndex = -1;
      return;
    }
    towerProxy = tower->Clone();
    if (auto* ghost = towerProxy.get()) ghost->transform()->set_position(tower->transform()->position());
  }
  TowerProxy* ghost = towerProxy.get();
  if (!ghost) return;
  if (startMove) {
    if (moveDis < ScaleDis) return;
    startMove = false;
    Engine::Transform* t = ghost->transform();
    // Both tweens are tagged with the ghost's transform so DiscardGhost can stop them. The second
    // waits out the first: up to double size in 0.2 seconds, back to normal by 0.4.
    Engine::Tweens::Scale(t, Vector3(2, 2, 2), ScaleTime)->SetEase(Engine::Ease::InBack).SetTarget(t);
    Engine::Tweens::Scale(t, Vector3::one, ScaleTime)
        ->SetDelay(ScaleTime)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(t);
  }
  MapHexColorChang* over = GetHex(false);
  CurSelected = over && over != selectTower.get() ? over->transform() : nullptr;
  ghost->transform()->set_position(p);
}

void DragMgr::DiscardGhost() {
  TowerProxy* ghost = towerProxy.get();
  // The reference goes first, so a repeated call finds no ghost and does nothing.
  towerProxy = nullptr;
  if (!ghost) return;
  if (ghost->followUI) ghost->followUI->Dispose();
  ghost->followUI.reset();
  Engine::Tweens::KillTarget(ghost->transform());
  Engine::Object::Destroy(ghost->gameObject());
}

void DragMgr::MoveEnd() {
  if (towerProxy) {
    MapHexColorChang* cell = Engine::Physics::Raycast(orlixRay, hit, kRayLength) ? GetHex(false) : nullptr;
    const int index = cell && cell != selectTower.get() ? cell->Index : -1;
    // The ghost is discarded after this call, so the callback can still reach it through Ghost().
    if (onDragEnd) onDragEnd(index);
    DiscardGhost();
  }
  mMouseDown = false;
  mSecondClick = false;
  selectTower = nullptr;
}

void DragMgr::SecondClick() {
  // Cleared before the cell lookup, so GetHex does not report an enemy cell on this release.
  mMouseDown = false;
  mSecondClick = false;
  if (selectTower) {
    MapHexColorChang* cell = Engine::Physics::Raycast(orlixRay, hit, kRayLength) ? GetHex(false) : nullptr;
    if (cell && cell != selectTower.get()) {
      BattleHooks::Vibrate(1);
      if (onDragEnd) onDragEnd(cell->Index);
    } else if (onDragEnd) {
      onDragEnd(-1);
    }
  }
  selectTower = nullptr;
}

void DragMgr::MouseUp() {
  DiscardGhost();
  // With a tower still picked mMouseDown stays true, which makes Update treat the next press as
  // the second tap.
  if (!selectTower) mMouseDown = false;
}

// The state is idle before the callback runs, and onDragEnd(−1) is sent even when nothing was
// picked.
void DragMgr::CancelDrag() {
  selectTower = nullptr;
  mDownIndex = -1;
  mMouseDown = false;
  mSecondClick = false;
  if (onDragEnd) onDragEnd(-1);
  DiscardGhost();
}
