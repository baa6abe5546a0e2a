#pragma once
// Lets the player tap a task of the station: a lifted finger that was not turning the view
// casts a ray from the station camera against the "SpaceStation" layer; a hit below a task
// marker selects that task (when the scripts' selection callbacks agree), lights its lit
// materials with a rim light and stops the turntable; a tap on empty space cancels the
// selection (unless the cancel callbacks refuse). The manager disables it while a docking
// plays.
#include <string>
#include <vector>

#include "engine/js/Callback.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "station/StationTask.h"

class SpaceStationManager;

class StationSelector : public Engine::Cloneable<StationSelector, Engine::Behaviour> {
 public:
  // Asked before a selection, and before a cancellation. Several registrations all run, in
  // the order they were added, and the last one's answer counts.
  using OnSelectTask = JS::Callback<bool(StationTask*)>;
  using OnCancelSelectTask = JS::Callback<bool()>;

  Engine::Ref<StationTask> selectTask;
  std::vector<OnSelectTask> onSelectTask;
  std::vector<OnCancelSelectTask> onCancelSelectTask;
  Engine::Ref<Engine::Camera> stationCamera;
  Engine::Ref<SpaceStationManager> _manager;
  // Only materials of the pipeline's lit shader get the rim light.
  const std::string shaderName;

  StationSelector();
  StationSelector(const StationSelector&) = default;

  StationTask* GetSelectTask() const { return selectTask.get(); }
  void SetManager(SpaceStationManager* manager);
  void AddSelectTaskEvent(OnSelectTask callback);
  void RemoveSelectTaskEvent(const OnSelectTask& callback);
  void AddCancelSelectTaskEvent(OnCancelSelectTask callback);
  void RemoveCancelSelectTaskEvent(const OnCancelSelectTask& callback);
  void CancelSelect();
  // Marks the object of every active mesh holder on this object and below it that holds a
  // mesh as a station piece (a scene is prepared with it; nothing calls it at run time).
  void AddComponentToPieces();

  // The tap test of one frame (the every-frame step).
  void SelectTask();
  void SelectPiece(StationTask* task);
  void SetRimLight(StationTask* task, bool on);

  static constexpr const char* kStationCameraPath = "Main_Camera/camer";
  static constexpr const char* kLayerName = "SpaceStation";

 protected:
  void Start() override;
  void Update() override { SelectTask(); }
};
