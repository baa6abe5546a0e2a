// The docking of one piece and the camera captures that follow a docking piece or a car.
#include "engine/log/Log.h"
#include "engine/task/TaskCanceledError.h"
#include "engine/task/TaskWaits.h"
#include "engine/tween/Tweens.h"
#include "station/SpaceStationManager.h"
#include "station/StationMessages.h"

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {
constexpr const char* kCenterName = "Center";
}  // namespace

// Gives the side the piece starts from, opposite to its travel: a piece moving along x starts
// towards -right. The axes are the station's own, so the result turns with it.
Vector3 SpaceStationManager::GetDirection(const PieceMoveInfo& info) const {
  const Transform* t = transform();
  switch (info.direction) {
    case MoveDirection::x: return -t->right();
    case MoveDirection::z: return -t->forward();
    case MoveDirection::y: return -t->up();
    case MoveDirection::minusX: return t->right();
    case MoveDirection::minusY: return t->up();
    case MoveDirection::minusZ: return t->forward();
  }
  return Vector3::zero;
}

// Prefers the place recorded in the parent's space, so the answer follows the station as it turns;
// the world position is the fallback. Nothing comes back for a piece whose origin was never
// recorded.
std::optional<Vector3> SpaceStationManager::OriginNow(const PieceMoveInfo& info) const {
  const Transform* piece = info.objectTransform.get();
  if (info.originParentPos && piece) {
    const Transform* parent = piece->parent();
    // For a piece without a parent, the local position is already the world position.
    return parent ? parent->TransformPoint(*info.originParentPos) : *info.originParentPos;
  }
  return info.originWorldPos;
}

// Hides the piece at its start position, moveDistance away from its slot. Refused while an
// animation is still playing.
void SpaceStationManager::PieceMoveToStartPosition(PieceMoveInfo& info) {
  if (!isAnimationEnd) {
    Engine::Log::Info(kStillPlaying);
    return;
  }
  Transform* piece = info.objectTransform.get();
  if (!piece) return;
  StopRotation();
  const Quaternion rotation = transform()->rotation();
  // Origin, centre and direction are all taken with the station unturned, so they do not depend on
  // the turntable's angle at the time. The angle is put back at the end.
  transform()->set_rotation(Quaternion::identity);
  // Recorded once only: on a second call the piece may already stand at its start position, and
  // with moveDistance 300 it would end up 600 from its slot.
  if (!info.originWorldPos) {
    info.originWorldPos = piece->position();
    info.originParentPos = piece->localPosition();
    info.center = ObjectFillScreen::GetMaxBounds(piece->gameObject()).center;
  }
  piece->set_position(*OriginNow(info) + GetDirection(info) * info.moveDistance);
  piece->gameObject()->SetActive(false);
  if (info.pieceRotationInfos)
    for (auto& part : *info.pieceRotationInfos) {
      if (!part.piece) continue;
      // The sub-part's rest pose is kept from the first time too, before a spin can change it.
      if (!part.originLocalRotation) part.originLocalRotation = part.piece->localRotation();
      if (!part.originLocalPos) part.originLocalPos = part.piece->localPosition();
    }
  transform()->set_rotation(rotation);
  StartRotation();
}

// Puts the task's pieces back on their slots and shows them. A piece with no recorded origin stays
// where it is but is still shown.
void SpaceStationManager::PiecePositionReset(const MoveTask& task) {
  if (!task.PieceMoveInfos) return;
  for (auto& info : *task.PieceMoveInfos) {
    Transform* piece = info->objectTransform.get();
    if (!piece) continue;
    if (auto origin = OriginNow(*info)) piece->set_position(*origin);
    piece->gameObject()->SetActive(true);
  }
}

// Turns the station back before a docking by as much as it will turn during it, so that it ends at
// the side combineDirection asks for.
void SpaceStationManager::SpaceStationRotationGoBack(const PieceMoveInfo& info) {
  if (stationRotateTween && stationRotateTween->IsActive()) {
    stationRotateTween->Pause();
    stationRotateTween->Kill();
  }
  Transform* station = transform();
  const Vector3 c = info.center;
  const Vector3 p = station->position();
  // A piece within one unit of the station's pivot has no clear side to turn to the camera, so the
  // heading stays.
  if ((c - p).sqrMagnitude() > 1) {
    // Back to the starting rotation first, so the turn below does not depend on how far the
    // station has already gone.
    station->set_eulerAngles(spaceStationOriginRotation);
    const Vector3 l = station->InverseTransformPoint(c);
    const Vector3 v = station->InverseTransformDirection((*spaceViewCamera).transform()->position() - p);
    // The turn that brings the piece's side round to the camera, in the station's own space.
    station->set_rotation(station->rotation() * Quaternion::FromToRotation(Vector3(l.x, 0, l.z), Vector3(v.x, 0, v.z)));
    const Vector3 e = station->eulerAngles();
    const float quarter = info.combineDirection == CombineDirection::right ? 90.0f : -90.0f;
    // With pieceMoveTime 2, stationRotateSpeed 10 and right, the yaw is set back by 20 + 90 = 110
    // degrees; the move uses up 20 and the quarter turn is left.
    station->set_eulerAngles(Vector3(e.x, e.y - (info.pieceMoveTime * stationRotateSpeed + quarter), e.z));
  }
  StartRotation();
}

// Sets the station's heading, then moves the piece home while the camera follows. Without a piece
// it returns at once, with no wait.
Engine::Task<void> SpaceStationManager::PlayPieceMoveAnimation(std::shared_ptr<PieceMoveInfo> info, int) {
  const Engine::Ref<SpaceStationManager> self(this);
  const Engine::Ref<Transform> piece = info->objectTransform;
  if (!piece) co_return;
  StopPiecesRotateTween();
  SpaceStationRotationGoBack(*info);
  piece->gameObject()->SetActive(true);
  std::shared_ptr<Engine::Tween> move;
  if (info->originParentPos) {
    // In the parent's space: the piece comes home to its slot while the station turns.
    move = Engine::Tweens::To([piece] { return piece->localPosition(); },
                              [piece](Vector3 v) {
                                if (piece) piece->set_localPosition(v);
                              },
                              *info->originParentPos, info->pieceMoveTime);
    // The tween is built from two lambdas, so the piece has to be named as its target here; the
    // other branch passes it to Move.
    move->SetTarget(piece.get());
  } else if (info->originWorldPos) {
    move = Engine::Tweens::Move(piece.get(), *info->originWorldPos, info->pieceMoveTime);
  }
  if (move) {
    move->SetId(TweenId());
    move->OnStart([this, self, info] {
      if (self) StartCapturePiece(info).Forget();
    });
    // The sub-parts begin to spin only when the piece has arrived.
    move->OnComplete([this, self, info] {
      if (self) RotatePieces(*info);
    });
  }
  auto wait = Engine::Tasks::DelaySeconds(info->pieceMoveTime + info->cameraTransitionDuration +
                                          info->pieceCompleteWaitTime + info->stationViewStayDuration);
  co_await wait;
  if (!self) throw Engine::TaskCanceledError();
}

// With the default times the capture holds 2 + 1 = 3 of the 4 seconds of PlayPieceMoveAnimation;
// the last one covers the blend back and the station view.
Engine::Task<void> SpaceStationManager::StartCapturePiece(std::shared_ptr<PieceMoveInfo> info) {
  auto capture = RunCapture(info, nullptr, info->objectTransform, info->pieceMoveTime + info->pieceCompleteWaitTime);
  co_await capture;
}

Engine::Task<void> SpaceStationManager::StartCaptureCar(std::shared_ptr<PieceMoveInfo> info, Engine::Ref<Transform> car,
                                                        std::shared_ptr<const std::vector<Vector3>> points) {
  // The time the car needs for its first segment at full speed: 100 units at speed 50 are 2
  // seconds.
  const float firstSegment = Vector3::Distance(points->at(0), points->at(1)) / info->speed;
  auto capture = RunCapture(info, car, car, firstSegment + info->pieceCompleteWaitTime);
  co_await capture;
}

// Cuts to the piece camera, keeps it at a fixed distance from the target for the wait, then blends
// back to the station view.
Engine::Task<void> SpaceStationManager::RunCapture(std::shared_ptr<PieceMoveInfo> info, Engine::Ref<Transform> targetParent,
                                                   Engine::Ref<Transform> boundsOf, float wait) {
  const Engine::Ref<SpaceStationManager> self(this);
  onUpdate = {};
  // Blending goes off before the piece camera comes on, so the change is a cut.
  CloseCameraLerp();
  ActivePieceCamera(true);
  // The latest capture owns the follow step and the way back to the station view.
  const int token = ++captureToken_;
  Engine::GameObject* target = CreateLookAtTarget(*info, targetParent.get());
  // The centre is measured once; as a child, the target then moves along with its parent.
  target->transform()->set_position(ObjectFillScreen::GetMaxBounds((*boundsOf).gameObject()).center);
  const Engine::Ref<Transform> follow(target->transform());
  const Engine::Ref<Engine::VirtualCamera> camera = pieceMoveViewCamera;
  const float distance = info->pieceCaptureDistance;
  onUpdate = [follow, camera, distance] {
    if (!follow || !camera) return;
    Transform* t = camera->transform();
    // The rotation stays as it is; the camera only keeps its distance behind the target along its
    // own forward axis.
    t->set_position(follow->position() - t->forward() * distance);
  };
  auto hold = Engine::Tasks::DelaySeconds(wait);
  co_await hold;
  if (!self) throw Engine::TaskCanceledError();
  // If a second capture began during the wait, the token went from, say, 5 to 6; the first one
  // leaves here, or it would clear the newer follow step and switch its camera off.
  if (token != captureToken_) co_return;
  onUpdate = {};
  GoToSpaceStationView(*info, true);
}

// Takes a direct child of the record's object with this name if there is one; otherwise it creates
// one under parent, or under the object itself when parent is null.
Engine::GameObject* SpaceStationManager::CreateLookAtTarget(const PieceMoveInfo& info, Transform* parent) {
  Transform& object = *info.objectTransform;
  for (int i = 0; i < object.childCount(); ++i)
    if (object.GetChild(i)->gameObject()->name() == kCenterName) return object.GetChild(i)->gameObject();
  auto* target = Engine::GameObject::Create(kCenterName);
  target->transform()->SetParent(parent ? parent : &object, false);
  return target;
}

void SpaceStationManager::ActivePieceCamera(bool active) {
  if (!pieceMoveViewCamera || !spaceViewCamera) return;
  // Both cameras face the same way, so the switch changes the position and not the angle of view.
  if (active) pieceMoveViewCamera->transform()->set_rotation(spaceViewCamera->transform()->rotation());
  pieceMoveViewCamera->gameObject()->SetActive(active);
}

void SpaceStationManager::GoToSpaceStationView(const PieceMoveInfo& info, bool smooth) {
  if (smooth) ResetSpaceViewCamera();
  // Set before the piece camera goes off, so that the switch back uses this blend time; 0 makes it
  // a cut.
  if (cameraBrain) cameraBrain->set_defaultBlendTime(smooth ? info.cameraTransitionDuration : 0);
  ActivePieceCamera(false);
}

void SpaceStationManager::CloseCameraLerp() {
  if (cameraBrain) cameraBrain->set_defaultBlendTime(0);
}
