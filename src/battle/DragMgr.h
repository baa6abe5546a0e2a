#pragma once
// The player's input on the battle map: towers move between cells by dragging a ghost copy
// (it pops once the finger has moved half a unit on the map surface) or by tapping the tower
// and then the drop cell; a third mode lets the scripts ask for a tap on a tower cell
// (isSelectTechTarget). It reads one touch (or the mouse where Tools.IsUseMouse), casts rays
// from its camera and tells the scripts through its callbacks: a tower cell was pressed
// (onDragStart, which may refuse), a move ended on a cell or was cancelled (onDragEnd, −1),
// an enemy cell was touched (onTouchEnemy), nothing usable was hit (onCheckMonster, with the
// ray), and which tower stands on a cell (getTowerByIndex). The scripts own the rules.
//
// States: idle → picked by press → dragging (ghost follows, CurSelected names the hovered
// cell) → drop; a press released without a pop leaves the tower picked for a second tap.
// CancelDrag returns to idle from anywhere. Main thread.
#include <optional>
#include <vector>

#include "battle/MapHexColorChang.h"
#include "engine/js/Callback.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class TowerProxy;

class DragMgr : public Engine::Cloneable<DragMgr, Engine::Behaviour> {
 public:
  static constexpr float ScaleDis = 0.5f;
  static constexpr float ScaleTime = 0.2f;
  static constexpr float Distance = 1.2f;

  // The cell under a dragged tower, other than the one it was picked from.
  static inline Engine::Ref<Engine::Transform> CurSelected;

  DragMgr();
  DragMgr(const DragMgr& other);

  JS::Callback<bool(int)> onDragStart;
  JS::Callback<void(int)> onDragEnd;
  JS::Callback<void(int)> onTouchEnemy;
  JS::Callback<void(Engine::Ray)> onCheckMonster;
  JS::Callback<TowerProxy*(int)> getTowerByIndex;
  bool isSelectTechTarget = false;

  // The camera the rays come from and the player's own cells (none in the place of a
  // component that is no cell).
  void Init(Engine::Camera* camera, const std::vector<Engine::Component*>& components);
  void CancelDrag();

  // The touch signals of this frame.
  bool TouchDown() const;
  bool TouchMove() const;
  bool TouchEnd() const;
  Engine::Vector3 TouchPosition() const;
  // False while the touch is over the interface.
  bool CanMove() const;

  // The ghost while a drag shows one, and the picked cell.
  TowerProxy* Ghost() const { return towerProxy.get(); }
  MapHexColorChang* Picked() const { return selectTower.get(); }
  bool Holding() const { return mMouseDown; }
  float MoveDistance() const { return moveDis; }
  const Engine::Ray& LastRay() const { return orlixRay; }

  // The cell for the last hit: the hit cell itself, else the nearest of the own cells with a
  // tower node that holds something (and, with ret, a tower) within 1.2 units on the map.
  MapHexColorChang* GetHex(bool ret = false);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Cast(int layerMask);
  // A new press; false when it was cancelled and the frame ends.
  bool Press();
  void CancelPick(int index);
  void Drag();
  void MoveEnd();
  void SecondClick();
  void MouseUp();
  void DiscardGhost();

  Engine::Ray orlixRay;
  bool IsUseMouse = false;
  bool mMouseDown = false;
  bool mSecondClick = false;
  int mDownIndex = -1;
  Engine::Vector3 mMousePosition;
  Engine::Ref<Engine::Camera> mCam;
  std::optional<std::vector<Engine::Ref<MapHexColorChang>>> hexs;
  Engine::Ref<TowerProxy> towerProxy;
  int layer = 0;
  int hexLayer = 0;
  float moveDis = 0;
  Engine::Ref<MapHexColorChang> selectTower;
  bool startMove = false;
  Engine::RaycastHit hit;
};
