/*
 * Runs the station scene from wake-up to destruction: it binds scene paths to objects, shows the
 * station at a given task, and plays docking passes. ShowAsOf walks the task list once and
 * returns, whereas PlayAnimation sets the id range, then awaits DockingSpaceship, which places the
 * pieces and hands over to the pass. The two flags share the guarding: playing_ refuses a second
 * PlayAnimation, and isAnimationEnd stops a second pass. Awake must resolve the references before
 * Start reads the cameras, and code that resumes after an await checks that the manager still
 * exists.
 */
#include "station/SpaceStationManager.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/task/TaskCanceledError.h"
#include "engine/tween/Tweens.h"
#include "station/SceneLinks.h"
#include "station/StationCameraController.h"
#include "station/StationMessages.h"
#include "station/StationSelector.h"
#include "station/TasksFile.h"

using Engine::Vector3;

// Scene descriptions: the manager's scene values, its references as paths and its task list
// in the tasks file's form.
struct SpaceStationManagerScene {
  static void Register() {
    using M = SpaceStationManager;
    Engine::ComponentRegistry::Register<M>("SpaceStationManager")
        .Field("stationRotateSpeed", &M::stationRotateSpeed)
        .Field("taskStartId", &M::taskStartId)
        .Field("taskEndId", &M::taskEndId)
        .Field("cameraGlobleOffset", &M::cameraGlobleOffset)
        .Field("savePath", &M::savePath)
        .Field("cameraBrain", [](M& m, const nlohmann::json& v) { m.scenePaths.cameraBrain = v.get<std::string>(); })
        .Field("spaceViewCamera",
               [](M& m, const nlohmann::json& v) { m.scenePaths.spaceViewCamera = v.get<std::string>(); })
        .Field("pieceMoveViewCamera",
               [](M& m, const nlohmann::json& v) { m.scenePaths.pieceMoveViewCamera = v.get<std::string>(); })
        .Field("bgObject", [](M& m, const nlohmann::json& v) { m.scenePaths.bgObject = v.get<std::string>(); })
        .Field("carParent", [](M& m, const nlohmann::json& v) { m.scenePaths.carParent = v.get<std::string>(); })
        .Field("moveTasks", [](M& m, const nlohmann::json& v) {
          // The JSON value is turned back into text so that scene lists go through the same reader
          // as the tasks file.
          m.moveTasks = TasksFile::Read(v.dump());
          // Only marks the list; the records' objects are looked up in Awake.
          m.tasksFromScene_ = true;
        });
  }
};

namespace {

const bool kRegistered = [] {
  SpaceStationManagerScene::Register();
  return true;
}();

// Shows or hides a record's piece; every record the station walks needs its piece.
void SetActive(const PieceMoveInfo& info, bool active) {
  Engine::Transform* piece = info.objectTransform.get();
  // The throw ends the walk midway, so pieces handled before this record keep their new
  // visibility.
  if (!piece) throw Engine::MissingReferenceError("the station record \"" + info.transformPath + "\" has no piece object");
  piece->gameObject()->SetActive(active);
}

// Two points make the shortest path with a segment to drive; a record with fewer is docked as a
// piece instead of running cars.
bool HasPath(const PieceMoveInfo& info) { return info.points && info.points->size() >= 2; }

// The tasks as they stand when a walk begins; the walk does not see later changes of the list.
MoveTaskList Snapshot(const std::optional<MoveTaskList>& tasks) { return tasks ? *tasks : MoveTaskList{}; }

// The sample count lives on the render pipeline asset, not on this component, which is why
// OnDestroy sets it to 1 after Start chose 4. Without an asset nothing happens.
void SetMultisampling(int samples) {
  if (auto asset = Engine::GraphicsSettings::renderPipelineAsset()) asset->msaaSampleCount = samples;
}

}  // namespace

void SpaceStationManager::Awake() {
  ResolveLink(cameraBrain, scenePaths.cameraBrain);
  ResolveLink(spaceViewCamera, scenePaths.spaceViewCamera);
  ResolveLink(pieceMoveViewCamera, scenePaths.pieceMoveViewCamera);
  ResolveLink(bgObject, scenePaths.bgObject);
  ResolveLink(carParent, scenePaths.carParent);
  // Only a list from the scene description is bound here; ReadTasksFromDisk binds its own records
  // as it loads them.
  if (tasksFromScene_ && moveTasks)
    for (auto& task : *moveTasks)
      if (task->PieceMoveInfos)
        for (auto& info : *task->PieceMoveInfos) info->CreateTransform();
  _fillScreen = GetComponent<ObjectFillScreen>();
}

void SpaceStationManager::Start() {
  if (pieceMoveViewCamera) pieceMoveViewCamera->gameObject()->SetActive(false);
  // The starting pose is recorded once, before any framing moves the camera, so
  // ResetSpaceViewCamera can return to it.
  spaceStationOriginRotation = transform()->eulerAngles();
  if (spaceViewCamera) {
    spaceStationViewCameraOriginWorldPos = spaceViewCamera->transform()->position();
    spaceStationViewCameraOriginRotation = spaceViewCamera->transform()->rotation();
    _stationCameraController = spaceViewCamera->GetComponent<StationCameraController>();
    if (_stationCameraController) _stationCameraController->SetSpaceStationManager(this);
  }
  _stationTasks.clear();
  for (auto* task : GetComponentsInChildren<StationTask>(false)) _stationTasks.emplace_back(task);
  _selector = GetComponent<StationSelector>();
  if (!_selector) {
    _selector = gameObject()->AddComponent<StationSelector>();
    _selector->_manager = this;
  } else {
    _selector->SetManager(this);
  }
  if (cameraBrain) cameraBrain->set_defaultBlendTime(0);
  SetMultisampling(4);
}

void SpaceStationManager::LateUpdate() {
  if (!onUpdate) return;
  auto step = onUpdate;  // a step may clear or replace itself
  step();
}

void SpaceStationManager::OnDestroy() {
  SetMultisampling(1);
  // One kill by id reaches the turntable, spins, cars and docking moves, because they all carry
  // TweenId.
  Engine::Tweens::Kill(Engine::Tween::Id{TweenId()});
  CancelCarChains();
  ++captureToken_;
  onUpdate = {};
}

StationCameraController* SpaceStationManager::GetCameraController() const { return _stationCameraController.get(); }

std::vector<StationTask*> SpaceStationManager::GetStationTasks() const {
  std::vector<StationTask*> tasks;
  // The stored references may outlive their tasks, so those that have become empty are left out of
  // the result.
  for (auto& t : _stationTasks)
    if (auto* task = t.get()) tasks.push_back(task);
  return tasks;
}

StationSelector* SpaceStationManager::GetStationSelector() const { return _selector.get(); }

void SpaceStationManager::ResetSpaceViewCamera() {
  if (!spaceViewCamera) return;
  spaceViewCamera->transform()->SetPositionAndRotation(spaceStationViewCameraOriginWorldPos,
                                                       spaceStationViewCameraOriginRotation);
}

void SpaceStationManager::StartRotation() {
  if (!Engine::Application::isPlaying()) return;
  const Vector3 e = transform()->localEulerAngles();
  // The running turn is killed first, so repeated calls never leave two tweens turning the same
  // transform.
  if (stationRotateTween && stationRotateTween->IsActive() && stationRotateTween->IsPlaying()) stationRotateTween->Kill();
  // One loop lasts one second and adds stationRotateSpeed, and Incremental starts each loop where
  // the last ended. With y at 10 and a speed of 30, the first loop goes from 10 to 40 and the
  // second from 40 to 70. Linear easing keeps the speed even across loops.
  stationRotateTween = Engine::Tweens::LocalRotate(transform(), Vector3(e.x, e.y + stationRotateSpeed, e.z), 1.0f,
                                                   Engine::RotateMode::FastBeyond360);
  stationRotateTween->SetLoops(-1, Engine::LoopType::Incremental).SetEase(Engine::Ease::Linear).SetId(TweenId());
}

void SpaceStationManager::StopRotation() {
  if (stationRotateTween && stationRotateTween->IsActive()) stationRotateTween->Kill();
}

void SpaceStationManager::CalculateSpaceViewCameraPos(const PieceMoveInfo& moveInfo) {
  StopRotation();
  // Framing is done with the station unrotated, so the result does not depend on the turntable's
  // angle at the time. The angle is put back before StartRotation, which reads it to work out its
  // target.
  const Engine::Quaternion rotation = transform()->rotation();
  transform()->set_rotation(Engine::Quaternion::identity);
  // A record without framing values of its own frames with the defaults, as a record that the
  // scene stored always has them.
  if (auto* fill = _fillScreen.get())
    fill->MoveCameraToFillScreenWithObject(moveInfo.fillScreenData.value_or(FillScreenData{}), cameraGlobleOffset);
  transform()->set_rotation(rotation);
  StartRotation();
}

// Tasks with an id up to taskId are shown and the rest hidden. With ids 1, 3 and 5 and a taskId of
// 3, the pieces of 1 and 3 appear, and the last record of 3 becomes the one framed, provided the
// list is in id order.
void SpaceStationManager::ShowAsOf(int taskId, bool withMotion) {
  std::shared_ptr<PieceMoveInfo> latest;
  for (auto& task : Snapshot(moveTasks)) {
    if (!task->PieceMoveInfos) continue;
    const bool done = task->taskId <= taskId;
    for (auto& info : *task->PieceMoveInfos) {
      SetActive(*info, done);
      if (!done) continue;
      if (withMotion) {
        RotatePieces(*info);
        GeneratePoints(*info);
        GenerateBezierPoints(*info);
        // The cars are started without waiting, so the walk goes on to the next record while they
        // drive.
        if (HasPath(*info)) PlayCarMoveAnimation(info, task->taskId, false).Forget();
      }
      latest = info;
    }
  }
  // The view is framed on the station as it stood before the latest piece came.
  if (latest) {
    SetActive(*latest, false);
    CalculateSpaceViewCameraPos(*latest);
    SetActive(*latest, true);
  }
}

void SpaceStationManager::Init(int taskId) {
  if (!moveTasks) return;
  ShowAsOf(taskId, true);
  // ShowAsOf starts the turntable only when it found a piece to frame; this call covers the case
  // where no task is done yet.
  StartRotation();
}

void SpaceStationManager::Init2(int taskId) {
  if (moveTasks) ShowAsOf(taskId, false);
}

Engine::Task<void> SpaceStationManager::PlayAnimation(int taskId) {
  // A second call while a docking plays leaves the running pass alone: it neither moves the
  // id range nor shows or hides pieces, and input stays off until the running pass ends.
  if (playing_) {
    Engine::Log::Info(kStillPlaying);
    throw std::logic_error(kStillPlaying);
  }
  playing_ = true;
  // The manager can be destroyed while the pass is awaited, so this reference is tested before any
  // member is touched again.
  const Engine::Ref<SpaceStationManager> self(this);
  taskStartId = taskId;
  taskEndId = taskId;
  if (auto* selector = _selector.get()) selector->set_enabled(false);
  if (auto* controller = _stationCameraController.get()) controller->set_enabled(false);
  // The exception is kept rather than left to escape, so that input and flags are restored on both
  // outcomes before it is thrown on.
  std::exception_ptr failure;
  try {
    auto docking = DockingSpaceship();
    co_await docking;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) throw Engine::TaskCanceledError();
  // Whatever became of the pass, the scene takes input again and a later pass may run.
  playing_ = false;
  // A pass that throws leaves this false, and the next PlayPieceMoveAnimation would then return
  // without playing.
  isAnimationEnd = true;
  if (auto* selector = _selector.get()) {
    selector->set_enabled(true);
    if (auto* controller = _stationCameraController.get()) controller->set_enabled(true);
  }
  if (failure) std::rethrow_exception(failure);
}

Engine::Task<void> SpaceStationManager::DockingSpaceship() {
  if (!Engine::Application::isPlaying() || !moveTasks || moveTasks->empty()) co_return;
  Engine::Log::Info(kDockingStarts);
  // Shown without motion, since the pass itself starts the cars and spins of earlier tasks.
  if (taskStartId == taskEndId) Init2(taskStartId);
  // This places the records of all tasks, earlier ones included; the pass then calls
  // PiecePositionReset for those below the range.
  for (auto& task : Snapshot(moveTasks))
    if (task->PieceMoveInfos)
      for (auto& info : *task->PieceMoveInfos) PieceMoveToStartPosition(*info);
  auto pass = PlayPieceMoveAnimation();
  co_await pass;
}

Engine::Task<void> SpaceStationManager::PlayPieceMoveAnimation() {
  if (!isAnimationEnd) {
    Engine::Log::Info(kStillPlaying);
    co_return;
  }
  if (!moveTasks) co_return;
  const Engine::Ref<SpaceStationManager> self(this);
  // Stops the turntable too, which Init2 may have started a moment ago through the framing. Car
  // chains are cancelled separately, since killing a tween does not mark its chain.
  Engine::Tweens::Kill(Engine::Tween::Id{TweenId()});
  CancelCarChains();
  isAnimationEnd = false;
  // The snapshot copies the list but shares the task objects, so it stays valid across the awaits
  // even if moveTasks is replaced. With a range of 3 to 3 and ids 1 to 4, tasks 1 and 2 are set in
  // place with their motion, 3 is played and 4 is skipped.
  for (auto& task : Snapshot(moveTasks)) {
    if (!task->PieceMoveInfos) continue;
    // The range is read anew for every task.
    if (task->taskId < taskStartId) {
      PiecePositionReset(*task);
      for (auto& info : *task->PieceMoveInfos) {
        RotatePieces(*info);
        GeneratePoints(*info);
        GenerateBezierPoints(*info);
        if (HasPath(*info)) PlayCarMoveAnimation(info, task->taskId, false).Forget();
      }
    } else if (task->taskId > taskEndId) {
      continue;
    } else {
      // Records play one after another: each await ends before the next record's points are
      // generated.
      for (auto& info : *task->PieceMoveInfos) {
        GeneratePoints(*info);
        GenerateBezierPoints(*info);
        if (HasPath(*info)) {
          auto cars = PlayCarMoveAnimation(info, task->taskId, true);
          co_await cars;
        } else {
          auto docking = PlayPieceMoveAnimation(info, task->taskId);
          co_await docking;
        }
        if (!self) throw Engine::TaskCanceledError();
      }
    }
  }
  isAnimationEnd = true;
}
