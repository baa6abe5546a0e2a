#pragma once
// A small station scene in a clean engine driven by a manual clock: the real camera at
// "Main_Camera/camer" with its brain, the station view and capture cameras, and a station root
// ("Station") with its manager, framing component and task groups of box pieces on the
// "SpaceStation" layer.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Stage.h"
#include "engine/vcam/CameraBrain.h"
#include "station/ObjectFillScreen.h"
#include "station/SpaceStationManager.h"
#include "station/StationCameraController.h"
#include "station/StationSelector.h"
#include "station/StationTask.h"

namespace StationTest {

using EngineTest::Near3;

class StationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Engine::Application::SetIsPlaying(true);
    Engine::GraphicsSettings::Reset();
    Engine::Input::SetTouchSupported(true);
  }
  void TearDown() override {
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
    Engine::Application::SetIsPlaying(true);
    Engine::GraphicsSettings::Reset();
  }

  void Step(float dt = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      Engine::step(dt);
    }
  }
  // Steps until `seconds` of game time have passed, in frames of `dt`.
  void Run(float seconds, float dt = 0.1f) { Step(dt, static_cast<int>(std::lround(seconds / dt))); }

  // The cameras: the real one under "Main_Camera" (named "camer") with its brain, the station
  // view (with its controller) looking along +Z from (0, 0, -100), and the capture camera.
  void MakeCameras() {
    auto* rig = Engine::GameObject::Create("Main_Camera");
    auto* real = Engine::GameObject::Create("camer");
    real->transform()->SetParent(rig->transform(), false);
    camera = real->AddComponent<Engine::Camera>();
    brain = real->AddComponent<Engine::CameraBrain>();
    auto* view = Engine::GameObject::Create("ViewCam");
    view->transform()->set_position({0, 0, -100});
    viewCam = view->AddComponent<Engine::VirtualCamera>();
    controller = view->AddComponent<StationCameraController>();
    auto* capture = Engine::GameObject::Create("CaptureCam");
    captureCam = capture->AddComponent<Engine::VirtualCamera>();
  }

  // The station root, inactive until Build() so that its scene values are set before it awakes.
  Engine::GameObject* MakeStation(const std::string& name = "Station") {
    station = Engine::GameObject::Create(name);
    station->SetActive(false);
    manager = station->AddComponent<SpaceStationManager>();
    manager->cameraBrain = brain;
    manager->spaceViewCamera = viewCam;
    manager->pieceMoveViewCamera = captureCam;
    return station;
  }
  Engine::GameObject* AddFraming() {
    fill = station->AddComponent<ObjectFillScreen>();
    fill->mainCamera = viewCam;
    return station;
  }

  // A group "Space_Station_<id>" with a task marker and box pieces named by two digits.
  Engine::GameObject* AddGroup(int id, std::vector<std::string> pieces, Engine::Transform* under = nullptr) {
    auto* group = Engine::GameObject::Create("Space_Station_" + std::to_string(id));
    group->transform()->SetParent(under ? under : station->transform(), false);
    auto* marker = group->AddComponent<StationTask>();
    marker->taskId = id;
    for (auto& name : pieces) AddPiece(group, name, {static_cast<float>(id) * 10, 0, 0});
    return group;
  }
  static Engine::GameObject* AddPiece(Engine::GameObject* group, const std::string& name, Engine::Vector3 at) {
    auto* piece = Engine::GameObject::Create(name);
    piece->transform()->SetParent(group->transform(), false);
    piece->transform()->set_localPosition(at);
    piece->set_layer(Engine::LayerMask::NameToLayer("SpaceStation"));
    auto* renderer = piece->AddComponent<Engine::MeshRenderer>();
    renderer->set_sharedMaterials({std::make_shared<Engine::Material>(
                                       Engine::Shader::Find(Engine::RenderPipelineAsset::kLitShaderName)),
                                   std::make_shared<Engine::Material>(Engine::Shader::Find("Game/Unlit"))});
    piece->AddComponent<Engine::BoxCollider>();
    return piece;
  }

  // One task per group, one docking record per piece, in child order.
  void TasksFromGroups() {
    manager->moveTasks.emplace();
    for (int g = 0; g < station->transform()->childCount(); ++g) {
      auto* group = station->transform()->GetChild(g);
      auto* marker = group->gameObject()->GetComponent<StationTask>();
      if (!marker) continue;
      auto task = std::make_shared<MoveTask>();
      task->taskId = marker->taskId;
      task->PieceMoveInfos.emplace();
      for (int p = 0; p < group->childCount(); ++p) {
        auto info = std::make_shared<PieceMoveInfo>();
        info->objectTransform = group->GetChild(p);
        info->moveDistance = 250;
        info->direction = MoveDirection::minusY;
        task->PieceMoveInfos->push_back(info);
      }
      manager->moveTasks->push_back(task);
    }
  }

  void Build() { station->SetActive(true); }

  // A finger's frame: injected for the next step.
  static void Touch(int finger, Engine::TouchPhase phase, Engine::Vector2 at) { Engine::Input::InjectTouch(finger, phase, at); }

  // The screen point where the real camera sees a world point.
  Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
    const Engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  std::shared_ptr<PieceMoveInfo> Record(int task, int index) const {
    for (auto& t : *manager->moveTasks)
      if (t->taskId == task) return (*t->PieceMoveInfos)[index];
    return nullptr;
  }

  std::shared_ptr<Engine::ManualClock> clock;
  Engine::Camera* camera = nullptr;
  Engine::CameraBrain* brain = nullptr;
  Engine::VirtualCamera* viewCam = nullptr;
  Engine::VirtualCamera* captureCam = nullptr;
  StationCameraController* controller = nullptr;
  Engine::GameObject* station = nullptr;
  SpaceStationManager* manager = nullptr;
  ObjectFillScreen* fill = nullptr;
};

}  // namespace StationTest
