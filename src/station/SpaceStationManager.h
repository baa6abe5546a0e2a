#pragma once
// The component on the station's root object that drives the space-station scene: it shows
// the station as of a task (Init), plays the docking of a task (PlayAnimation: pieces fly in
// from their start positions while a capture camera follows them, cars run their loops, sub-
// parts spin), keeps the station turning on its turntable, frames it, and builds, saves and
// reads its task list (the editor side, SpaceStationTasks.cpp).
//
// Every tween it starts carries its instance id (TweenId): killing by that id stops the
// turntable, the spins, the cars and the docking moves at once. Waits are in scaled game time.
// The work is split over files by concern: SpaceStationManager.cpp (life, Init, turntable,
// framing, PlayAnimation and the docking pass), SpaceStationCars.cpp (paths, cars, spins),
// SpaceStationDocking.cpp (one piece's docking and the camera captures),
// SpaceStationTasks.cpp (the task builder and the tasks file).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "station/MoveTask.h"
#include "station/ObjectFillScreen.h"
#include "station/StationTask.h"

class StationCameraController;
class StationSelector;

class SpaceStationManager : public Engine::Cloneable<SpaceStationManager, Engine::Behaviour> {
 public:
  using OnUpdate = std::function<void()>;

  float stationRotateSpeed = 30;  // turntable, degrees per second
  std::optional<MoveTaskList> moveTasks;
  Engine::Ref<Engine::CameraBrain> cameraBrain;
  Engine::Ref<Engine::VirtualCamera> spaceViewCamera;
  Engine::Ref<Engine::VirtualCamera> pieceMoveViewCamera;
  Engine::Ref<Engine::Transform> bgObject;
  Engine::Ref<Engine::Transform> carParent;
  int taskStartId = 0;
  int taskEndId = 2;
  Engine::Vector3 cameraGlobleOffset;
  std::shared_ptr<Engine::Tween> stationRotateTween;
  Engine::Ref<ObjectFillScreen> _fillScreen;
  OnUpdate onUpdate;
  Engine::Vector3 spaceStationOriginRotation;
  Engine::Vector3 spaceStationViewCameraOriginWorldPos;
  Engine::Quaternion spaceStationViewCameraOriginRotation;
  Engine::Ref<StationCameraController> _stationCameraController;
  Engine::Ref<StationSelector> _selector;
  std::vector<Engine::Ref<StationTask>> _stationTasks;
  std::function<void()> stopRotatePiecesAndReset;
  bool isAnimationEnd = true;
  std::string savePath = "Assets/SpaceStation";

  // Scene descriptions name the referenced objects by path; resolved when the manager awakes.
  struct ScenePaths {
    std::string cameraBrain, spaceViewCamera, pieceMoveViewCamera, bgObject, carParent;
  } scenePaths;

  // The id of every tween the station starts.
  int TweenId() const { return GetInstanceID(); }

  // Script surface.
  StationCameraController* GetCameraController() const;
  std::vector<StationTask*> GetStationTasks() const;
  StationSelector* GetStationSelector() const;
  void ResetSpaceViewCamera();
  // Plays the docking of the task; input (selection and camera control) is off meanwhile and
  // comes back at the end, also when the pass fails (the task then fails). A call while a
  // docking plays is refused at once: its task fails and the running pass goes on.
  Engine::Task<void> PlayAnimation(int taskId);
  void StartRotation();
  void StopRotation();
  // Shows the station as it stands once the task is done: earlier pieces shown with their
  // cars and spins, later ones hidden, the view framed, the turntable turning.
  void Init(int taskId);

  // Framing and the docking pass.
  void CalculateSpaceViewCameraPos(const PieceMoveInfo& moveInfo);
  void Init2(int taskId);
  Engine::Task<void> DockingSpaceship();
  Engine::Task<void> PlayPieceMoveAnimation();

  // Paths, cars and spins (SpaceStationCars.cpp).
  void GeneratePoints(PieceMoveInfo& moveInfo);
  void GenerateBezierPoints(PieceMoveInfo& moveInfo);
  static std::vector<Engine::Vector3> BezierLerp(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                                                 Engine::Vector3 d, int num);
  static Engine::Vector3 Bezier(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3,
                                float t);
  static float Bezier(float p0, float p1, float p2, float p3, float t);
  static void InitCarStartPosition(const std::vector<Engine::Transform*>& cars,
                                   const std::vector<Engine::Vector3>& points, const PieceMoveInfo& info);
  Engine::Task<void> PlayCarMoveAnimation(std::shared_ptr<PieceMoveInfo> moveInfo, int taskId, bool capture = true);
  std::shared_ptr<Engine::Tween> MoveCar(Engine::Transform* car, std::shared_ptr<PieceMoveInfo> moveInfo,
                                         std::shared_ptr<const std::vector<Engine::Vector3>> points, int targetIdx,
                                         bool isFirst, int idx);
  Engine::Task<void> RotateCarDirection(std::shared_ptr<PieceMoveInfo> moveInfo, Engine::Ref<Engine::Transform> car,
                                        int currentIdx, std::shared_ptr<const std::vector<Engine::Vector3>> points);
  void RotatePieces(PieceMoveInfo& moveInfo);
  void RotatePiece(const PieceRotationInfo& info);
  void StopPiecesRotateTween();

  // Docking of one piece and the camera captures (SpaceStationDocking.cpp).
  void PieceMoveToStartPosition(PieceMoveInfo& moveInfo);
  Engine::Vector3 GetDirection(const PieceMoveInfo& moveInfo) const;
  void PiecePositionReset(const MoveTask& moveTask);
  void SpaceStationRotationGoBack(const PieceMoveInfo& moveInfo);
  Engine::Task<void> PlayPieceMoveAnimation(std::shared_ptr<PieceMoveInfo> moveInfo, int taskId);
  Engine::Task<void> StartCapturePiece(std::shared_ptr<PieceMoveInfo> moveInfo);
  Engine::Task<void> StartCaptureCar(std::shared_ptr<PieceMoveInfo> moveInfo, Engine::Ref<Engine::Transform> car,
                                     std::shared_ptr<const std::vector<Engine::Vector3>> points);
  Engine::GameObject* CreateLookAtTarget(const PieceMoveInfo& moveInfo, Engine::Transform* parent = nullptr);
  void ActivePieceCamera(bool active);
  void GoToSpaceStationView(const PieceMoveInfo& moveInfo, bool smooth = false);
  void CloseCameraLerp();

  // The task builder and the tasks file (SpaceStationTasks.cpp); editing time only.
  void FillTasks();
  void AutoFindMoveInfo();
  void CreateTasksId();
  void DeduplicateTasks();
  void RemoveZeroTask();
  MoveTask* GetMoveTaskById(int id) const;
  PieceMoveInfo* GetPieceMoveInfo(int taskId, const std::string& pieceTransformName) const;
  std::string GetFullPath() const;
  void SaveTasksToDisk();
  void ReadTasksFromDisk();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // A car chain goes on only while its mark is not cancelled: starting a record's cars again
  // cancels its earlier chains, so two chains never drive one car.
  struct CarChainMark {
    bool cancelled = false;
    std::vector<std::weak_ptr<Engine::Tween>> moves;  // the chain's moves under way
  };
  std::shared_ptr<Engine::Tween> MoveCarChain(Engine::Ref<Engine::Transform> car, std::shared_ptr<PieceMoveInfo> moveInfo,
                                              std::shared_ptr<const std::vector<Engine::Vector3>> points,
                                              int targetIdx, bool isFirst, int idx,
                                              std::shared_ptr<CarChainMark> mark);
  // The turn at a path point; with a mark, the second half waits for it not to be cancelled.
  Engine::Task<void> TurnCar(Engine::Ref<Engine::Transform> car, int currentIdx,
                             std::shared_ptr<const std::vector<Engine::Vector3>> points,
                             std::shared_ptr<CarChainMark> mark);
  Engine::Task<void> NextCarSegment(std::shared_ptr<PieceMoveInfo> moveInfo, Engine::Ref<Engine::Transform> car,
                                    std::shared_ptr<const std::vector<Engine::Vector3>> points, int targetIdx, int idx,
                                    std::shared_ptr<CarChainMark> mark);
  // Init's walk: pieces of tasks up to taskId shown (with their spins and cars when
  // withMotion), later ones hidden, the view framed.
  void ShowAsOf(int taskId, bool withMotion);
  std::shared_ptr<CarChainMark> RestartCarChains(const PieceMoveInfo& moveInfo);
  void CancelCarChains();
  // Where the piece's origin is now: its recorded place in its parent's space (so it lands on
  // its slot whatever the turntable's angle), else the recorded world position.
  std::optional<Engine::Vector3> OriginNow(const PieceMoveInfo& moveInfo) const;
  // A capture: the capture camera follows a target at the centre of `boundsOf` for `wait`
  // seconds, then the view goes back to the station, unless a later capture took over.
  Engine::Task<void> RunCapture(std::shared_ptr<PieceMoveInfo> moveInfo, Engine::Ref<Engine::Transform> targetParent,
                                Engine::Ref<Engine::Transform> boundsOf, float wait);
  // Whether scene descriptions gave the task list (its objects are then found by path when
  // the manager awakes).
  bool tasksFromScene_ = false;
  friend struct SpaceStationManagerScene;

  std::unordered_map<const PieceMoveInfo*, std::shared_ptr<CarChainMark>> carChains_;
  int captureToken_ = 0;
  bool playing_ = false;
};
