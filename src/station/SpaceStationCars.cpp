// Car paths, car loops and the spins of sub-parts.
#include <stdexcept>
#include <string>

#include "engine/loop/Time.h"
#include "engine/task/TaskCanceledError.h"
#include "engine/task/TaskWaits.h"
#include "engine/tween/Tweens.h"
#include "station/SpaceStationManager.h"

using Engine::Transform;
using Engine::Vector3;

namespace {

// World units from a marker to its curve handle, whatever the gap between the markers.
constexpr float kHandleLength = 50;
constexpr int kCurveSamples = 100;

std::vector<Vector3> ChildPositions(const Transform& parent) {
  std::vector<Vector3> positions;
  for (int i = 0; i < parent.childCount(); ++i) positions.push_back(parent.GetChild(i)->position());
  return positions;
}

// Guards the indexing in GeneratePoints and the curve after it. Reading path[s - 2] needs s of at
// least 2, path[e] needs e of at most n - 1, and s below n leaves a marker after the handles for
// the curve to end on.
void CheckPathIndices(const PieceMoveInfo& info, int n) {
  const int s = info.carSlowStart, e = info.carSlowEnd;
  if (s < 2 || s > n - 1 || e < 1 || e > n - 1)
    throw std::out_of_range("car path " + info.pointsParentPath.value_or(info.transformPath) + ": carSlowStart " +
                            std::to_string(s) + " and carSlowEnd " + std::to_string(e) + " do not fit " +
                            std::to_string(n) + " path markers (carSlowStart 2 to n-1, carSlowEnd 1 to n-1)");
}

// Turns the car about its own vertical only: the new rotation's yaw with the old pitch and roll.
void TurnYawOnly(Transform& car, const Engine::Quaternion& rotation) {
  // Read before the rotation is replaced, since the old pitch and roll are gone afterwards.
  const Vector3 before = car.localEulerAngles();
  car.set_rotation(rotation);
  car.set_localEulerAngles(Vector3(before.x, car.localEulerAngles().y, before.z));
}

// Like TurnYawOnly, but towards a point: a target above or below the car does not tilt it.
void FaceYawOnly(Transform& car, Vector3 target) {
  const Vector3 before = car.localEulerAngles();
  car.LookAt(target);
  car.set_localEulerAngles(Vector3(before.x, car.localEulerAngles().y, before.z));
}

}  // namespace

// Copies the markers and puts two curve handles after marker s - 1. With s = 2 and e = 3, markers
// A B C D become A B h1 h2 C D: h1 lies beyond B on the line from A, h2 before C on the line from
// D, so the curve leaves B and reaches C along the straight parts.
void SpaceStationManager::GeneratePoints(PieceMoveInfo& info) {
  if (!info.pointsParent) return;
  std::vector<Vector3> path = ChildPositions(*info.pointsParent);
  const int n = static_cast<int>(path.size());
  CheckPathIndices(info, n);
  const int s = info.carSlowStart, e = info.carSlowEnd;
  const Vector3 h1 = path[s - 1] + (path[s - 1] - path[s - 2]).normalized() * kHandleLength;
  const Vector3 h2 = path[e - 1] + (path[e - 1] - path[e]).normalized() * kHandleLength;
  // Both handles are worked out before this, because the insertion shifts the later markers by
  // two.
  path.insert(path.begin() + s, {h1, h2});
  info.points = std::move(path);
}

// Swaps the two handles for samples of the curve they shape, so GeneratePoints must have run. Six
// markers give 8 control points and, with 100 samples, a path of 6 + 100 = 106 points.
void SpaceStationManager::GenerateBezierPoints(PieceMoveInfo& info) {
  if (!info.pointsParent) return;
  // Cleared first, so a throw below leaves no path from an earlier build behind.
  info.bezierPoints.reset();
  if (!info.points) throw std::logic_error("car path " + info.transformPath + " has no control points");
  const auto& points = *info.points;
  const int s = info.carSlowStart;
  if (s < 1 || s + 2 >= static_cast<int>(points.size()))
    throw std::out_of_range("car path " + info.transformPath + ": carSlowStart " + std::to_string(s) +
                            " is outside its control points");
  const auto curve = BezierLerp(points[s - 1], points[s], points[s + 1], points[s + 2], kCurveSamples);
  std::vector<Vector3> path = points;
  // The two handles, found by value.
  for (const Vector3& handle : {points[s], points[s + 1]}) {
    auto it = std::find(path.begin(), path.end(), handle);
    if (it != path.end()) path.erase(it);
  }
  auto at = std::find(path.begin(), path.end(), points[s - 1]);
  // The samples go straight after the curve's starting marker, ahead of the marker where it ends.
  path.insert(at == path.end() ? at : at + 1, curve.begin(), curve.end());
  info.bezierPoints = std::move(path);
}

// Leaves out both ends, which the path already holds as markers: num = 3 gives a step of 0.25 and
// samples at t = 0.25, 0.5 and 0.75. A num of 0 gives an empty list.
std::vector<Vector3> SpaceStationManager::BezierLerp(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int num) {
  std::vector<Vector3> samples;
  samples.reserve(num > 0 ? num : 0);
  const float step = 1.0f / static_cast<float>(num + 1);
  for (int i = 1; i <= num; ++i) samples.push_back(Bezier(a, b, c, d, static_cast<float>(i) * step));
  return samples;
}

Vector3 SpaceStationManager::Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  return {Bezier(p0.x, p1.x, p2.x, p3.x, t), Bezier(p0.y, p1.y, p2.y, p3.y, t), Bezier(p0.z, p1.z, p2.z, p3.z, t)};
}

// The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float SpaceStationManager::Bezier(float p0, float p1, float p2, float p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

// Lines the cars up behind the first point, on the side away from the second. With carDistance 10
// the first car stands on the point and the third 20 units behind it. A path of fewer than two
// points throws from at().
void SpaceStationManager::InitCarStartPosition(const std::vector<Transform*>& cars, const std::vector<Vector3>& points,
                                               const PieceMoveInfo& info) {
  const Vector3 back = (points.at(0) - points.at(1)).normalized();
  for (std::size_t i = 0; i < cars.size(); ++i)
    if (cars[i]) cars[i]->set_position(points[0] + back * info.carDistance * static_cast<float>(i));
}

namespace {
// Killing the tweens is not enough: a car waiting in TurnCar between two segments may have none
// running. The flag stops such a chain when it wakes.
template <class Mark>
void Cancel(Mark& mark) {
  mark.cancelled = true;
  for (auto& move : mark.moves)
    if (auto tween = move.lock()) tween->Kill();
  mark.moves.clear();
}
}  // namespace

// Old chains hold their own pointer to the old mark, so they still see it cancelled after the map
// entry is replaced. The new chains need a fresh mark, or they would stop at their first turn.
std::shared_ptr<SpaceStationManager::CarChainMark> SpaceStationManager::RestartCarChains(const PieceMoveInfo& info) {
  auto& mark = carChains_[&info];
  if (mark) Cancel(*mark);
  mark = std::make_shared<CarChainMark>();
  return mark;
}

void SpaceStationManager::CancelCarChains() {
  for (auto& [info, mark] : carChains_) Cancel(*mark);
  carChains_.clear();
}

// Starts every car on its endless loop and returns after a fixed time, while the cars drive on.
// GenerateBezierPoints must have built the path before.
Engine::Task<void> SpaceStationManager::PlayCarMoveAnimation(std::shared_ptr<PieceMoveInfo> info, int, bool capture) {
  const Engine::Ref<SpaceStationManager> self(this);
  if (capture) {
    StopPiecesRotateTween();
    CalculateSpaceViewCameraPos(*info);
  }
  StartRotation();
  if (!info->bezierPoints) throw std::logic_error("car path " + info->transformPath + " was not built");
  // The chains share this copy, so a later rebuild of bezierPoints does not change the path under
  // moving cars.
  auto path = std::make_shared<const std::vector<Vector3>>(*info->bezierPoints);
  Transform& parent = *info->objectTransform;
  std::vector<Transform*> cars;
  for (int i = 0; i < parent.childCount(); ++i) cars.push_back(parent.GetChild(i));
  parent.gameObject()->SetActive(true);
  InitCarStartPosition(cars, *path, *info);
  auto mark = RestartCarChains(*info);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const Engine::Ref<Transform> car(cars[i]);
    auto tween = MoveCarChain(car, info, path, 1, true, static_cast<int>(i), mark);
    // The camera follows the first car alone, from the moment its first move starts.
    if (i == 0 && tween && capture)
      tween->OnStart([this, self, info, car, path] {
        if (self) StartCaptureCar(info, car, path).Forget();
      });
  }
  // With the record's default times this is 2 + 0.5 + 1 + 0.5 = 4 seconds.
  auto wait = Engine::Tasks::DelaySeconds(info->pieceMoveTime + info->cameraTransitionDuration +
                                          info->pieceCompleteWaitTime + info->stationViewStayDuration);
  co_await wait;
  // The manager may have been destroyed during the wait; the throw keeps the awaiting caller from
  // carrying on as if the step had finished.
  if (!self) throw Engine::TaskCanceledError();
}

// Joins the mark the record already has, so a later restart or cancel stops this car too.
std::shared_ptr<Engine::Tween> SpaceStationManager::MoveCar(Transform* car, std::shared_ptr<PieceMoveInfo> info,
                                                            std::shared_ptr<const std::vector<Vector3>> points,
                                                            int targetIdx, bool isFirst, int idx) {
  auto& mark = carChains_[info.get()];
  if (!mark) mark = std::make_shared<CarChainMark>();
  return MoveCarChain(car, std::move(info), std::move(points), targetIdx, isFirst, idx, mark);
}

// Drives one segment; its completion runs NextCarSegment, which turns the car and calls this again
// for the next point.
std::shared_ptr<Engine::Tween> SpaceStationManager::MoveCarChain(Engine::Ref<Transform> car,
                                                                 std::shared_ptr<PieceMoveInfo> info,
                                                                 std::shared_ptr<const std::vector<Vector3>> path,
                                                                 int targetIdx, bool isFirst, int idx,
                                                                 std::shared_ptr<CarChainMark> mark) {
  if (!car || path->empty()) return nullptr;
  car->gameObject()->SetActive(true);
  const int length = static_cast<int>(path->size());
  // Past the last point the car heads for the first again, which closes the loop.
  if (targetIdx >= length) targetIdx = 0;
  const Vector3 target = (*path)[targetIdx];
  if (isFirst && length >= 2) {
    // The normal of the plane of the first segment and the closing one, flipped if needed to point
    // upwards, so that the car starts level with its track and not upside down.
    Vector3 up = Vector3::Cross((*path)[1] - (*path)[0], (*path)[0] - path->back());
    if (up.y < 0) up = -up;
    car->LookAt(target, up);
  }
  const float dist = Vector3::Distance(car->position(), target);
  const int controlPoints = info->points ? static_cast<int>(info->points->size()) : length;
  // carSlowEnd counts markers, so it is shifted by the points the curve added. With 6 markers,
  // carSlowStart 2 and carSlowEnd 3, the path has 106 points and the control list 8: targets 2 to
  // 3 + 98 + 1 = 102 are slow, which is the 100 samples and the marker that ends the curve.
  const bool slow = info->carSlowStart <= targetIdx && targetIdx <= info->carSlowEnd + (length - controlPoints) + 1;
  const float factor = slow ? 1 / info->slowSpeed : 1;
  // Duration is distance over speed: 100 units at speed 50 take 2 seconds, and about 6 in the slow
  // part with slowSpeed 0.33.
  auto tween = Engine::Tweens::Move(car.get(), target, dist * factor / info->speed);
  tween->SetEase(Engine::Ease::Linear).SetId(TweenId());
  tween->OnUpdate([car, target] {
    if (car) FaceYawOnly(*car, target);
  });
  // The reference is tested before the member call, because the tween can outlive the manager.
  tween->OnComplete([this, self = Engine::Ref<SpaceStationManager>(this), info, car, path, targetIdx, idx, mark] {
    if (self) NextCarSegment(info, car, path, targetIdx, idx, mark).Forget();
  });
  // The loop has no end, so finished moves are dropped here or the list would grow with each
  // segment.
  std::erase_if(mark->moves, [](const std::weak_ptr<Engine::Tween>& m) {
    auto t = m.lock();
    return !t || !t->IsActive();
  });
  mark->moves.push_back(tween);
  return tween;
}

Engine::Task<void> SpaceStationManager::NextCarSegment(std::shared_ptr<PieceMoveInfo> info, Engine::Ref<Transform> car,
                                                       std::shared_ptr<const std::vector<Vector3>> path,
                                                       int targetIdx, int idx, std::shared_ptr<CarChainMark> mark) {
  const Engine::Ref<SpaceStationManager> self(this);
  auto turn = TurnCar(car, targetIdx, path, mark);
  co_await turn;
  // Tested after the wait, since a cancel during the turn finds no move of this car to kill.
  if (!self || mark->cancelled) co_return;
  MoveCarChain(car, info, path, targetIdx + 1, false, idx, mark);
}

Engine::Task<void> SpaceStationManager::RotateCarDirection(std::shared_ptr<PieceMoveInfo>, Engine::Ref<Transform> car,
                                                           int currentIdx,
                                                           std::shared_ptr<const std::vector<Vector3>> points) {
  // Without a mark, this turn is not stopped by cancelling the chains.
  auto turn = TurnCar(std::move(car), currentIdx, std::move(points), nullptr);
  co_await turn;
}

// Turns the car at point i in two steps, one frame apart: first along the segment just driven,
// then along the coming one. Neighbours wrap round, so at the last point the next is p[0] and at
// the first the previous is p[last].
Engine::Task<void> SpaceStationManager::TurnCar(Engine::Ref<Transform> car, int i,
                                                std::shared_ptr<const std::vector<Vector3>> path,
                                                std::shared_ptr<CarChainMark> mark) {
  const auto& p = *path;
  const int last = static_cast<int>(p.size()) - 1;
  const Vector3 cur = p.at(i);
  const Vector3 prev = i == 0 ? p[last] : p[i - 1];
  const Vector3 next = i == last ? p[0] : p[i + 1];
  if (!car) co_return;
  const Engine::Quaternion targetRotation = Engine::Quaternion::LookRotation(next - cur, car->up());
  TurnYawOnly(*car, Engine::Quaternion::LookRotation(cur - prev, car->up()));
  auto frame = Engine::Tasks::NextFrame();
  co_await frame;
  if (mark && mark->cancelled) co_return;
  if (car) TurnYawOnly(*car, targetRotation);
}

void SpaceStationManager::RotatePieces(PieceMoveInfo& info) {
  if (!info.pieceRotationInfos) return;
  for (const auto& part : *info.pieceRotationInfos) RotatePiece(part);
}

// Spins in two stages: a ramp raises the speed from 0 to pieceRotateSpeed, then an endless tween
// holds it.
void SpaceStationManager::RotatePiece(const PieceRotationInfo& info) {
  const Engine::Ref<Transform> piece = info.piece;
  if (!piece) return;
  const float endSpeed = info.pieceRotateSpeed;
  if (endSpeed <= 0) return;
  Engine::Tweens::KillTarget(piece.get());
  // Shared, because the tween's callbacks go on using the value after this function has returned.
  auto speed = std::make_shared<float>(0.0f);
  auto ramp = Engine::Tweens::To([speed] { return *speed; }, [speed](float v) { *speed = v; }, endSpeed,
                                 info.pieceStartRotateTime);
  const int id = TweenId();
  ramp->SetId(id);
  ramp->OnUpdate([piece, speed] {
    // Speed times frame time: at 90 degrees per second a frame of 0.02 seconds turns 1.8 degrees.
    if (piece) piece->Rotate(Vector3::up, *speed * Engine::Time::deltaTime, Engine::Space::Self);
  });
  ramp->OnComplete([piece, endSpeed, id] {
    if (!piece) return;
    Engine::Tweens::KillTarget(piece.get());
    const Vector3 e = piece->localEulerAngles();
    // Each one-second loop adds endSpeed degrees of yaw, the rate the ramp ended at, so the spin
    // goes on without a jump.
    Engine::Tweens::LocalRotate(piece.get(), Vector3(e.x, e.y + endSpeed, e.z), 1.0f, Engine::RotateMode::FastBeyond360)
        ->SetLoops(-1, Engine::LoopType::Incremental)
        .SetEase(Engine::Ease::Linear)
        .SetId(id);
  });
}

void SpaceStationManager::StopPiecesRotateTween() {
  if (stopRotatePiecesAndReset) {
    // Moved out before the call, so the callback may set or clear the member while it runs.
    auto stop = std::move(stopRotatePiecesAndReset);
    stop();
  }
  // A moved-from function object is not sure to be empty, and the callback may have set a new one.
  stopRotatePiecesAndReset = {};
}
